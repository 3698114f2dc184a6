/*
 * Handles the own character's buttons by pairing a change in this screen's state with a call on
 * the current character. Both sides tolerate absence: the character is reached through
 * NoPersonagem, which does nothing when there is none, and the scene objects may be empty. The
 * camera buttons go from PlayerMudarCamera to MostrarCameraPersonagem and on to
 * MostrarCorpoPersonagem. Each emote button plays its emote and then lets PlayerAndarNoEmote
 * decide whether the player may walk during it.
 */
#include "engine/Renderer.h"
#include "engine/World.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/GameController.h"
#include "game/Persistence/SaveController.h"

// The HUD's buttons on the own character: glasses, the camera cycle, emotes.

namespace game {

namespace {

// Runs f on the current character and skips it silently when there is none. Whatever a caller does
// outside f still happens, so the glasses flag and the joystick change even without a character.
template <class F>
void NoPersonagem(F f) {
    if (PersonagemController* personagem = PersonagemController::instance()) f(*personagem);
}

}  // namespace

void GameController::BotarTirarOculos() {
    playerComponentes.oculos = !playerComponentes.oculos;
    Acinzentar(playerComponentes.bntOculos, "TimerAtivarBntOculos", kTempoOculos);
    // Read after the toggle, so the character receives the new state. The lambda captures this
    // copy because a member cannot be captured by its name.
    const bool oculos = playerComponentes.oculos;
    NoPersonagem([oculos](PersonagemController& p) { p.BotarTirarOculos(oculos); });
}

void GameController::MostrarCorpoPersonagem(bool mostrar) {
    NoPersonagem([mostrar](PersonagemController& p) {
        if (auto* corpo = p.personagem.personagemSkined.get()) corpo->setEnabled(mostrar);
        if (p.chapeu) p.chapeu->setActive(mostrar);
    });
}

void GameController::MostrarCameraPersonagem(std::int32_t numCamera) {
    // Any other number leaves the views and the body as they are.
    if (numCamera < 1 || numCamera > 3) return;
    engine::setActiveIfAny(playerComponentes.VisaoCam01, numCamera == 1);
    engine::setActiveIfAny(playerComponentes.VisaoCam02, numCamera == 2);
    engine::setActiveIfAny(playerComponentes.VisaoCam03, numCamera == 3);
    // View 3 is the one that hides the body and the hat; going back to 1 or 2 shows them again.
    MostrarCorpoPersonagem(numCamera != 3);
}

void GameController::PlayerMudarCamera() {
    const std::int32_t antes = playerComponentes.numCamera;
    // Cycles 1, 2, 3 and back to 1. The switch below goes by the number before the step: from 2,
    // the field becomes 3 and case 2 shows view 3. A starting 0 leads to view 1, as 3 does.
    playerComponentes.numCamera = antes == 3 ? 1 : antes + 1;
    switch (antes) {
    case 0:
    case 3: MostrarCameraPersonagem(1); break;
    case 1: MostrarCameraPersonagem(2); break;
    case 2: MostrarCameraPersonagem(3); break;
    default: break;
    }
}

void GameController::AbrirCaixaEmote() {
    const PersonagemController* personagem = PersonagemController::instance();
    if (!personagem) return;
    const std::int32_t id = personagem->idPlayer;
    // The id indexes both tables below, which have seven entries. Characters 100 and 101 stop here
    // and leave the emote boxes as they were.
    if (id < 0 || id > 6) return;
    // Both tables must keep the order of the character ids, 0 to 6, because position is the only
    // link between an id and its box or button.
    const ObjetoHud* caixas[] = {&emotesPlayer.emoteLeo,    &emotesPlayer.emoteLeticia, &emotesPlayer.emoteEnzo,
                                 &emotesPlayer.emotePatricia, &emotesPlayer.emoteWilson, &emotesPlayer.emoteSarah,
                                 &emotesPlayer.emoteCleiton};
    const BotaoHud* exclusivos[] = {&emotesPlayer.emoteExLeo,      &emotesPlayer.emoteExLeticia,
                                    &emotesPlayer.emoteExEnzo,     &emotesPlayer.emoteExPatricia,
                                    &emotesPlayer.emoteExWilson,   &emotesPlayer.emoteExSarah,
                                    &emotesPlayer.emoteExCleiton};
    for (std::int32_t i = 0; i < 7; ++i) engine::setActiveIfAny(*caixas[i], i == id);
    // The exclusive emote can be pressed only while SkinPersonagem() gives 2; with another skin
    // its button stays visible but disabled.
    if (const BotaoHud& exclusivo = *exclusivos[id]) exclusivo->interactable = SkinPersonagem() == 2;
}

void GameController::PlayerDanceOnOF() {
    NoPersonagem([](PersonagemController& p) { p.PlayerEntrarSairEmotes(); });
}

void GameController::MudarEmotes(float index) {
    NoPersonagem([index](PersonagemController& p) { p.MudarEmotes(index); });
    // Runs after the emote call and hides the joystick, since this emote is played standing still.
    PlayerAndarNoEmote(false);
}

void GameController::MudarEmotesExclusivo(float index) {
    NoPersonagem([index](PersonagemController& p) { p.MudarEmotesExclusivo(index); });
    PlayerAndarNoEmote(false);
}

void GameController::MudarEmotesPodeAndar(float index) {
    NoPersonagem([index](PersonagemController& p) { p.MudarEmotesPodeAndar(index); });
    PlayerAndarNoEmote(true);
    // Stays false until VoltarBntDanca sets it again; the two standing emote methods do not touch
    // it.
    ativarBntDance = false;
}

void GameController::MudarEmotesExclusivoPodeAndar(float index) {
    NoPersonagem([index](PersonagemController& p) { p.MudarEmotesExclusivoPodeAndar(index); });
    PlayerAndarNoEmote(true);
    ativarBntDance = false;
}

void GameController::VoltarBntDanca() { ativarBntDance = true; }

void GameController::PlayerAndarNoEmote(bool value) {
    // A standing emote only stops the walking: the character still falls and
    // still offers the dance button, so the component itself stays on.
    if (auto* locomocao = playerComponentes.playerCharacter.get()) {
        locomocao->SetDance(value);
        // Only true touches the enabled state. With false the component keeps whatever state it
        // had.
        if (value) locomocao->setEnabled(true);
    }
    // Outside the check above, so the joystick follows the value even without a locomotion
    // component.
    engine::setActiveIfAny(playerComponentes.joystickPlayer, value);
}

}  // namespace game
