/*
 * Takes the own character through a seat ride in stages: claim the seat and start the animation,
 * walk in, sit, and the same backwards. The stages share carona.numCarona and idNetworkViewCarro,
 * which must name the same seat and car from first to last, and the flags that steer the per-frame
 * walk. BancoPerdido cuts a ride short at whatever stage it has reached. The standing ride keeps a
 * car id of its own.
 */
#include "engine/Animator.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/GameController.h"
#include "net/NetworkClient.h"

// A passenger's way into any car's seat and out again, and riding standing on
// another player's car.

namespace game {

namespace {

// Animator switches for the two sides of the car: true starts the way in and false the way out.
// The names must match the animator's parameters.
constexpr const char* kAnimCaronaDireita = "EntrarCarroCaronaDireita";
constexpr const char* kAnimCaronaEsquerda = "EntrarCarroCaronaEsquerda";
constexpr double kTempoResetTransform = 0.1;

// Seats 1 and 3 are behind right-hand doors, seat 2 behind the rear left one.
const char* AnimacaoDoBanco(std::int32_t numCarona) {
    switch (numCarona) {
    case 1:
    case 3: return kAnimCaronaDireita;
    case 2: return kAnimCaronaEsquerda;
    default: return nullptr;
    }
}

// Skips f silently when there is no own character, so the steps around it still run.
template <class F>
void NoPersonagem(F f) {
    if (PersonagemController* personagem = PersonagemController::instance()) f(*personagem);
}

}  // namespace

// Showing brings the glasses button back for every skin and character, so callers passing true
// follow with EsconderOculosSemSkin(true).
void GameController::MostrarBotoesAPe(bool mostrar) {
    if (playerComponentes.bntOculos) playerComponentes.bntOculos->gameObject().setActive(mostrar);
    engine::setActiveIfAny(playerComponentes.DanceButton, mostrar);
    engine::setActiveIfAny(playerComponentes.joystickPlayer, mostrar);
    engine::setActiveIfAny(playerComponentes.bntJump, mostrar);
}

void GameController::EntrarCarroCarona() {
    Carro* proprio = Carro::Instance();
    const std::int32_t n = carona.numCarona;
    // 1
    engine::setActiveIfAny(botaoSairCarro, false);
    engine::setActiveIfAny(botaoSairCarona, true);
    if (auxCarro.bntEntrarCarroCarona) auxCarro.bntEntrarCarroCarona->gameObject().setActive(false);
    // A seat offers no ride standing on the car it is in.
    engine::setActiveIfAny(serCarona, false);
    NoPersonagem([](PersonagemController& p) { p.PlayerEntrarSairEmotes(); });
    MostrarBotoesAPe(false);
    // 2: the seat is claimed before the body is frozen, so that every phone knows who
    // may freeze it when that call arrives.
    if (proprio) {
        proprio->AtivarDesativarCarona(n, false, idNetworkViewCarro);
        // false freezes the body and true lets it go; likewise false claims the seat in the call
        // above and true frees it. ForaCarroCarona undoes the pair in reverse order.
        proprio->AtivarDesativarIsKinematick(false, idNetworkViewCarro);
    }
    // 3
    if (playerComponentes.numCamera == 3) MostrarCorpoPersonagem(true);
    NoPersonagem([](PersonagemController& p) { p.DesativarAtivarCharacter(1); });
    // 4
    if (const char* animacao = AnimacaoDoBanco(n)) {
        if (playerComponentes.AnimPlayer) playerComponentes.AnimPlayer->setBool(animacao, true);
        // Seat 3, for instance, starts the right-hand animation at posPlayerCaronaFora3, facing as
        // that point does. A seat without a point leaves the character where it stands.
        if (const engine::GameObject* fora = PontoCarona(false); fora && playerComponentes.player) {
            engine::Transform& t = playerComponentes.player->transform();
            t.setPosition(fora->transform().position());
            t.setRotation(fora->transform().rotation());
        }
    }
    // 5
    NoPersonagem([](PersonagemController& p) { p.bancoPassageiro = true; });
}

// From here the per-frame walk pulls the character to the inside point. The opposite flag is
// cleared because both together would pull it two ways.
void GameController::SetEntrarCarona() {
    playerComponentes.oculos = false;
    NoPersonagem([](PersonagemController& p) { p.BotarTirarOculos(false); });
    entrandoCarona = true;
    saindoCarona = false;
}

// The character is attached to the car before the body is let go; the other way round the car
// could roll off without its passenger.
void GameController::DentroCarroCarona() {
    entrandoCarona = false;
    dentroCarroCarona = true;
    NoPersonagem([](PersonagemController& p) { p.SetParentCarroCarona(); });
    if (Carro* proprio = Carro::Instance()) proprio->AtivarDesativarIsKinematick(true, idNetworkViewCarro);
    NoPersonagem([](PersonagemController& p) { p.bancoPassageiro = true; });
}

void GameController::SairCarroCarona() {
    Carro* proprio = Carro::Instance();
    const std::int32_t n = carona.numCarona;
    // 1
    if (proprio) proprio->AtivarDesativarIsKinematick(false, idNetworkViewCarro);
    NoPersonagem([](PersonagemController& p) { p.AtivarTransformView(); });
    // 2
    if (const char* animacao = AnimacaoDoBanco(n)) {
        if (playerComponentes.AnimPlayer) playerComponentes.AnimPlayer->setBool(animacao, false);
        // Detached first and then put at the inside point, so the way out begins at the seat.
        // dentroCarroCarona stays true until ForaCarroCarona.
        NoPersonagem([](PersonagemController& p) { p.SetAndRemoveParentCarro(true); });
        if (const engine::GameObject* dentro = PontoCarona(true); dentro && playerComponentes.player)
            playerComponentes.player->transform().setPosition(dentro->transform().position());
    }
    // 3
    if (proprio) {
        proprio->MostrarCabeca();
        proprio->carro.playerDentroCarro = false;
    }
    NoPersonagem([](PersonagemController& p) { p.bancoPassageiro = false; });
}

void GameController::SetSairCarona() {
    entrandoCarona = false;
    saindoCarona = true;
}

void GameController::ForaCarroCarona() {
    Carro* proprio = Carro::Instance();
    const std::int32_t n = carona.numCarona;
    // The body is let go while the seat is still this player's: once the seat is free
    // the other phones no longer take this player's word for the car.
    if (proprio) {
        proprio->AtivarDesativarIsKinematick(true, idNetworkViewCarro);
        proprio->AtivarDesativarCarona(n, true, idNetworkViewCarro);
    }
    saindoCarona = false;
    MostrarCameraPersonagem(playerComponentes.numCamera);
    const engine::GameObject* fora = AnimacaoDoBanco(n) ? PontoCarona(false) : nullptr;
    if (fora && playerComponentes.player) playerComponentes.player->transform().setPosition(fora->transform().position());
    dentroCarroCarona = false;
    NoPersonagem([](PersonagemController& p) { p.DesativarAtivarCharacter(0); });
    invoke("resettransformCarona", kTempoResetTransform, [this] { resettransformCarona(); });
    MostrarBotoesAPe(true);
    EsconderOculosSemSkin(true);
}

// Runs 0.1 s after ForaCarroCarona and reads the seat number only then, so numCarona has to
// outlast the exit. The position is left alone.
void GameController::resettransformCarona() {
    const engine::GameObject* fora = AnimacaoDoBanco(carona.numCarona) ? PontoCarona(false) : nullptr;
    if (fora && playerComponentes.player) playerComponentes.player->transform().setRotation(fora->transform().rotation());
}

// Ignores news of another seat or car: if seat 2 is lost while this player is in seat 3, nothing
// happens. bancoPassageiro covers the time between the button and SetEntrarCarona, when none of
// the three flags is set yet.
void GameController::BancoPerdido(std::int32_t numCarona, std::int32_t idCarro) {
    const bool nesseBanco = idCarro == idNetworkViewCarro && numCarona == carona.numCarona;
    if (!nesseBanco || !(entrandoCarona || dentroCarroCarona || saindoCarona ||
                         (PersonagemController::instance() && PersonagemController::instance()->bancoPassageiro)))
        return;
    world().log().info("room: seat " + std::to_string(numCarona) + " of car " + std::to_string(idCarro) +
                       " went to another player first");
    if (const char* animacao = AnimacaoDoBanco(numCarona); animacao && playerComponentes.AnimPlayer)
        playerComponentes.AnimPlayer->setBool(animacao, false);
    entrandoCarona = false;
    saindoCarona = false;
    VoltarAPe();
    // Has to follow VoltarAPe, which detaches the character from the car. The seat is not freed
    // here, as it now belongs to the other player.
    if (const engine::GameObject* fora = PontoCarona(false); fora && playerComponentes.player)
        playerComponentes.player->transform().setPosition(fora->transform().position());
    NoPersonagem([](PersonagemController& p) { p.bancoPassageiro = false; });
}

// The offer is withdrawn even if the car has gone. Recording the id in carroMontadoEmPe_ is what
// lets VerificarCaronaPerdida end the ride when the car disappears.
void GameController::SerCarona() {
    engine::setActiveIfAny(serCarona, false);
    const auto* rede = world().service<net::NetworkClient>();
    if (!rede || !rede->findView(idNetworkViewCarroEmPe)) return;
    const std::int32_t id = idNetworkViewCarroEmPe;
    NoPersonagem([id](PersonagemController& p) { p.SetCaronaCarro(0, id); });
    carroMontadoEmPe_ = id;
    engine::setActiveIfAny(sairCarona, true);
}

void GameController::SerCaronaAAAAA() { SerCarona(); }

// VerificarCaronaPerdida calls this too; setting carroMontadoEmPe_ to 0 keeps it from ending the
// same ride again 50 frames later.
void GameController::DeixarDeSerCarona() {
    const std::int32_t id = idNetworkViewCarroEmPe;
    NoPersonagem([id](PersonagemController& p) { p.SetCaronaCarro(1, id); });
    carroMontadoEmPe_ = 0;
    engine::setActiveIfAny(serCarona, false);
    engine::setActiveIfAny(sairCarona, false);
}

void GameController::DeixarDeSerCaronaAAAAAAAA() { DeixarDeSerCarona(); }

}  // namespace game
