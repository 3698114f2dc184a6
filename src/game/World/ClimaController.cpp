/*
 * Sets the scene's mood from the room's game mode and runs the rain. A mood covers lightmaps,
 * reflection probes, sky and material values, and is applied at start. Rain is a toggle played out
 * in timed fades: clouds and wetness are driven through material properties, while particles,
 * sound and the wet-street object are switched around them. The rain button is disabled at the
 * toggle and given back by Molhou or Secou, so those must run for the player to toggle again.
 */
#include "game/World/ClimaController.h"

#include <algorithm>
#include <string>
#include <variant>

#include "engine/World.h"
#include "game/Character/PersonagemController.h"
#include "net/NetworkClient.h"

namespace game {

namespace {

void Textura(const engine::Ref<engine::ReflectionProbe>& probe, const engine::TexturePtr& textura) {
    if (probe) probe->texture = textura;
}

void Float(const MaterialClima& material, const char* propriedade, float valor) {
    if (material) material->setFloat(propriedade, valor);
}

}  // namespace

// Start-up ---------------------------------------------------------------------

void ClimaController::awake() {
    const auto* rede = world().service<net::NetworkClient>();
    const net::CurrentRoom* sala = rede ? rede->room() : nullptr;
    const net::NetValue* modo = sala ? sala->property(kGameMode) : nullptr;
    // Without a room or the property, diaNoite keeps its preset value.
    if (!modo) return;
    // Whatever is not the text "dia" is night.
    const auto* texto = std::get_if<std::string>(modo);
    diaNoite = !texto || *texto != kDia;
}

void ClimaController::start() { DiaNoite(); }

// Day and night ----------------------------------------------------------------

void ClimaController::DiaNoite() {
    // Copied first because AplicarHumor flips diaNoite; the water and the night object must still
    // follow the mood being applied.
    const bool noite = diaNoite;
    AplicarHumor(noite);
    if (aguaPraia.matAguaPraia) aguaPraia.matAguaPraia->setColor(noite ? aguaPraia.aguaNoite : aguaPraia.aguaDia);
    engine::setActiveIfAny(objEventoNoite, noite);
    MapaNovoCenaPrincipal();
}

void ClimaController::InicializarGame() {
    // Always the day mood, whatever diaNoite says; the beach water and the night object are left
    // as they are.
    AplicarHumor(false);
    MapaNovoCenaPrincipal();
}

void ClimaController::AplicarHumor(bool noite) {
    if (levelLightmapData) levelLightmapData->load(noite ? kCenarioNoite : kCenarioDia);
    // Left at the opposite of the mood just applied, so another DiaNoite call would switch over:
    // after night it is false, and the next call gives day.
    diaNoite = !noite;
    // The mood is the room's: the button has no more use.
    if (bntDiaNoite) bntDiaNoite->setEnabled(false);
    const ReflectionProbes& p = reflectionProbes;
    Textura(p.reflectionProbe0, noite ? p.reflectionProbe0_Noite : p.reflectionProbe0_Manha);
    Textura(p.reflectionProbe1, noite ? p.reflectionProbe1_Noite : p.reflectionProbe1_Manha);
    Textura(p.reflectionProbe2, noite ? p.reflectionProbe2_Noite : p.reflectionProbe2_Manha);
    Ceu(kClima, noite ? 1.0f : 0.0f);
    // A new mood starts with a clear sky and dry streets.
    Ceu(kNublado, 0);
    Molhado(0);
    Float(matHalloewn, kHalloweenNoite, noite ? 1.0f : 0.0f);
}

void ClimaController::MapaNovoCenaPrincipal() { world().scenes().setActiveScene(kCenaMapaNovo); }

// Rain -------------------------------------------------------------------------

void ClimaController::Chuva() {
    // Blocks a second toggle while the fades of this one are under way.
    BotaoChuva(false);
    const bool estavaChovendo = chovendo;
    chovendo = !chovendo;
    if (estavaChovendo)
        startSequence(PararDeChover());
    else
        startSequence(LerpNublado());
}

void ClimaController::MolharRuas(bool value) {
    if (value) {
        // Shown before the fade so that the wetness can be seen rising; drying hides it only at
        // its end, in Secou.
        engine::setActiveIfAny(molhado, true);
        startSequence(LerpMolhar());
    } else {
        startSequence(LerpSecar());
    }
}

engine::Sequence ClimaController::Fade(void (ClimaController::*valor)(float), void (ClimaController::*fim)()) {
    float t = 0;
    while (t < kDuracaoFade) {
        (this->*valor)(std::clamp(t / kDuracaoFade, 0.0f, 1.0f));
        // Advances by frame time, so the fade lasts kDuracaoFade seconds at any frame rate. The
        // first call passes 0, and fim runs once after the loop.
        t += world().clock().deltaTime();
        co_await engine::nextFrame();
    }
    (this->*fim)();
}

// These four give Fade its direction: Nublar and Molhar rise with t, Clarear and Secar fall as 1 -
// t. At t = 0.25 Clarear sets 0.75. Each also leaves its value in valorDoLerp.
void ClimaController::Nublar(float t) { Ceu(kNublado, valorDoLerp = t); }
void ClimaController::Clarear(float t) { Ceu(kNublado, valorDoLerp = 1 - t); }
void ClimaController::Molhar(float t) { Molhado(valorDoLerp = t); }
void ClimaController::Secar(float t) { Molhado(valorDoLerp = 1 - t); }

void ClimaController::ComecarChuva() {
    engine::setActiveIfAny(chuva, true);
    // The rain follows the character that is there now.
    const PersonagemController* personagem = PersonagemController::instance();
    engine::GameObject* corpo = nullptr;
    // Prefers the character's player object and falls back to the controller's own; with no
    // character the source stays null.
    if (personagem) corpo = personagem->personagem.player ? personagem->personagem.player.get() : &personagem->gameObject();
    constraintSource = engine::ConstraintSource{corpo, 1};
    if (positionConstraint) positionConstraint->setSource(0, constraintSource);
    if (chuvaParticula) chuvaParticula->play();
    if (somChuva) somChuva->play();
    MolharRuas(true);
}

void ClimaController::PararChuva() {
    engine::setActiveIfAny(chuva, false);
    if (chuvaParticula) chuvaParticula->stop();
    if (somChuva) somChuva->stop();
    MolharRuas(false);
}

void ClimaController::Molhou() { BotaoChuva(true); }

void ClimaController::Secou() {
    BotaoChuva(true);
    engine::setActiveIfAny(molhado, false);
}

void ClimaController::BotaoChuva(bool interagivel) {
    if (bntChuva) bntChuva->interactable = interagivel;
}

void ClimaController::Ceu(const char* propriedade, float valor) { Float(matCeu, propriedade, valor); }

void ClimaController::Molhado(float valor) {
    Float(matMolhado, kChuva, valor);
    Float(matMolhado, kMolhar, valor);
}

// Filters ----------------------------------------------------------------------

void ClimaController::MudarFiltro() {
    // Steps before applying, so the first press from 0 selects filter 1; past kUltimoFiltro it
    // wraps to 0.
    filtersCam = filtersCam >= kUltimoFiltro ? 0 : filtersCam + 1;
    // An index beyond the list gives a null texture, which leaves the cameras without a filter.
    const engine::TexturePtr filtro =
        filtersCam < static_cast<std::int32_t>(Filters.size()) ? Filters[filtersCam] : nullptr;
    for (const auto& camera : Cameras)
        if (camera) camera->lookupTexture = filtro;
}

}  // namespace game
