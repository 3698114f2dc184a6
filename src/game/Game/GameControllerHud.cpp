/*
 * Turns presses and slider moves on the HUD into calls on the own car, and lets the car switch HUD
 * parts in return. Most buttons are thin forwards that do nothing when there is no own car. Those
 * that start a long animation also go through Acinzentar, which greys the button until the
 * animation has had its time. The slider panels keep their open state in slidesCarro, and the
 * hooks near the end respect that state. Suspension settings are applied to the car and saved
 * under its id.
 */
#include "engine/World.h"
#include "game/Ads/Mediacao.h"
#include "game/Ads/PrimaryAds.h"
#include "game/Car/Carro.h"
#include "game/Game/GameController.h"
#include "game/Music/SpectrumAnalyzer.h"

#include "vehicle/VehicleCamera.h"
#include "game/Persistence/SaveController.h"
#include "platform/KeyValueStore.h"
#include "vehicle/VehicleController.h"

// The HUD's buttons and sliders on the own car, and the hooks the car calls back.

namespace game {

namespace {

void MostrarSlider(const SliderHud& slider, bool mostrar) {
    if (slider) slider->gameObject().setActive(mostrar);
}

// The own car: the HUD exists only in the game scene, where it always has one.
template <class F>
void NoCarro(F f) {
    if (Carro* proprio = Carro::Instance()) f(*proprio);
}

}  // namespace

void GameController::Acinzentar(const BotaoHud& botao, const char* nome, double segundos) {
    if (!botao) return;
    botao->interactable = false;
    // The button handle is captured by value because the caller's reference may be gone when the
    // timer fires. It is tested again inside since the button itself can disappear in the
    // meantime.
    invoke(nome, segundos, [botao] {
        if (botao) botao->interactable = true;
    });
}

void GameController::AbrirAerofolio() {
    NoCarro([](Carro& c) { c.AbrirAerofolio(); });
    Acinzentar(bntsCarro.bntAerofolio, "TimeHabilitarBntAerofolio", kTempoAerofolio);
}

void GameController::AbrirLona() {
    NoCarro([](Carro& c) { c.AbrirFecharLona(); });
    Acinzentar(bntsCarro.bntLona, "TimeHabilitarBntLona", kTempoLona);
}

void GameController::AbrirCapota() {
    NoCarro([](Carro& c) { c.AbrirCapota(); });
    Acinzentar(bntsCarro.bntCapota, "TimeHabilitarBntCapota", kTempoCapota);
}

void GameController::AbrirTetoSolar() {
    NoCarro([](Carro& c) { c.AbrirTetoSolar(); });
    Acinzentar(bntsCarro.bntTetoSolar, "TimeHabilitarBntTetoSolar", kTempoTetoSolar);
}

void GameController::UsarReboqueCaminhao() {
    Acinzentar(auxCaminhao.buttonUsarReboque, "AtivarDesativarBntReboque", kTempoReboque);
    NoCarro([](Carro& c) { c.UsarReboque(); });
}

void GameController::AbrirPortaMala() {
    // The slider is the only source of the opening value, so without it the car isn't called.
    if (!slidesCarro.slideAbrirPortaMala) return;
    const float value = slidesCarro.slideAbrirPortaMala->value();
    NoCarro([value](Carro& c) { c.AbrirPortaMala(value); });
}

void GameController::AbrirPortasCarro(std::int32_t porta) {
    NoCarro([porta](Carro& c) { c.AbrirFecharPortas(porta); });
}

void GameController::RegularVidrosCarro(std::int32_t vidro) {
    // The order must match the window numbers 1 to 4: window 3 picks index 2, the rear left
    // slider.
    const SliderHud* sliders[] = {&slideVidroCarro.VidroSliderFL, &slideVidroCarro.VidroSliderFR,
                                  &slideVidroCarro.VidroSliderRL, &slideVidroCarro.VidroSliderRR};
    // Checked before the array is indexed; 0 or 5 would read outside it.
    if (vidro < 1 || vidro > 4) return;
    const SliderHud& slider = *sliders[vidro - 1];
    if (!slider) return;
    const float value = slider->value();
    NoCarro([vidro, value](Carro& c) { c.RegularVidros(vidro, value); });
}

void GameController::LigarLimpadorVidro() {
    NoCarro([](Carro& c) { c.LigarLimpadorVidro(); });
}

void GameController::AbrirCapoCarro() {
    NoCarro([](Carro& c) {
        // Acts only when the instance belongs to this player; the same test guards SujarCarro.
        if (c.isMine) c.AbrirCapoCarro();
    });
}

void GameController::SujarCarro() {
    NoCarro([](Carro& c) {
        if (c.isMine) c.SujarCarro();
    });
}

void GameController::MudarRodaCarro(std::int32_t value) {
    NoCarro([value](Carro& c) { c.MudarRodaCarro(value); });
}

void GameController::MudarRodaCArro1() {
    // Runs the car's whole Init, not just a wheel change.
    NoCarro([](Carro& c) { c.Init(); });
}

void GameController::LigarDesligarNeonCarro() {
    // Inverts the state held by the car, so the HUD keeps no copy that could drift from it.
    NoCarro([](Carro& c) { c.NeonCarro(!c.neonCarro.neonCarroLigado); });
}

void GameController::LigarDesligarLedSomCarro() {
    NoCarro([](Carro& c) {
        c.LedSomCarro(!c.sonsCarro.ledSomCarroLigado);
        // Pressing the plain light button ends the RGB mode, whether the light was just switched
        // on or off.
        c.sonsCarro.rgbLedSom = false;
    });
}

void GameController::LigarDesligarRGBLedSom() {
    NoCarro([](Carro& c) { c.LedRGBOnOff(); });
}

void GameController::GiroFlex() {
    // Steps through 0, 1, 2 and back to 0, so the first press sends 1 and the third switches back
    // to 0.
    giroflexValor = giroflexValor >= 2 ? 0 : giroflexValor + 1;
    const std::int32_t valor = giroflexValor;
    NoCarro([valor](Carro& c) { c.LigarGiroFlex(valor); });
}

// Slider panels ------------------------------------------------------------------

void GameController::FecharSlidePortaMala() {
    // Flag and slider are cleared together; if the flag stayed true, BloquearPortaMala(false)
    // would bring the slider back.
    slidesCarro.abrirSlidePortaMala = false;
    MostrarSlider(slidesCarro.slideAbrirPortaMala, false);
}

void GameController::MostrarEscondeSlidePortaMala() {
    slidesCarro.abrirSlidePortaMala = !slidesCarro.abrirSlidePortaMala;
    MostrarSlider(slidesCarro.slideAbrirPortaMala, slidesCarro.abrirSlidePortaMala);
}

void GameController::MostrarEscondeSlideFovCamera() {
    // The camera and suspension panels exclude each other. Each toggle closes the other one and
    // the boot slider, clearing the flags too so that the next press opens the panel instead of
    // closing it.
    slidesCarro.abrirSlideSuspensao = false;
    engine::setActiveIfAny(slidesCarro.slidesSuspensao, false);
    slidesCarro.abrirSlideFovCam = !slidesCarro.abrirSlideFovCam;
    engine::setActiveIfAny(slidesCarro.slideFovCam, slidesCarro.abrirSlideFovCam);
    FecharSlidePortaMala();
}

void GameController::MostrarEscondeSlideSuspensaoCarro() {
    slidesCarro.abrirSlideSuspensao = !slidesCarro.abrirSlideSuspensao;
    engine::setActiveIfAny(slidesCarro.slidesSuspensao, slidesCarro.abrirSlideSuspensao);
    slidesCarro.abrirSlideFovCam = false;
    engine::setActiveIfAny(slidesCarro.slideFovCam, false);
    FecharSlidePortaMala();
}

void GameController::RegularDistanciaCamera(float value) {
    // Despite the name the value is a field of view, not a distance. It goes to every vehicle
    // camera found and, of the character's cameras, only to the first.
    for (auto* camera : world().scenes().findObjectsOfType<vehicle::VehicleCamera>()) camera->minimumFieldOfView = value;
    if (playerCamVisao1) playerCamVisao1->fieldOfView = value;
}

void GameController::SetFrontSuspension(float value) {
    NoCarro([value](Carro& c) {
        if (auto* controlador = c.carro.controladorVeiculo.get()) controlador->setFrontSuspensionDistance(value);
        // Saved per car id, so each car keeps its own height. The save happens even when the car
        // has no drive controller to apply the value to.
        if (SaveController* save = SaveController::Instance())
            save->SetPecaFloat(c.carro.idCarro, save->Peca.suspensaoFrente, value);
    });
}

void GameController::SetRearSuspension(float value) {
    NoCarro([value](Carro& c) {
        // The rear works like the front but is stored under its own key, so the two heights are
        // independent.
        if (auto* controlador = c.carro.controladorVeiculo.get()) controlador->setRearSuspensionDistance(value);
        if (SaveController* save = SaveController::Instance())
            save->SetPecaFloat(c.carro.idCarro, save->Peca.suspensaoTras, value);
    });
}

// World, music, ads and the player list --------------------------------------------

void GameController::AbrirPortaoCasa() {
    if (animatorPortao) animatorPortao->setTrigger(kTriggerPortao);
}

void GameController::SetSomCarro(std::int32_t value) {
    // The choice goes to the store as well as to the running analyser; either one may be absent
    // without stopping the other.
    if (auto* store = world().service<platform::KeyValueStore>()) store->setInt(kNumPlayerMusica, value);
    if (SpectrumAnalyzer* espectro = SpectrumAnalyzer::instance()) espectro->som = value;
}

void GameController::MostrarBanner() {
    if (Mediacao* m = Mediacao::instance()) m->MostrarBanner();
}

void GameController::EsconderBanner() {
    if (Mediacao* m = Mediacao::instance()) m->EsconderBanner();
}

void GameController::EntrarSairPostoCombustivel(std::int32_t value) {
    // Any value but 0 hides the banner, and 0 brings it back.
    if (value != 0)
        EsconderBanner();
    else
        MostrarBanner();
}

void GameController::MostrarOpenApp(std::int32_t value) {
    if (PrimaryAds* ads = PrimaryAds::existente()) ads->podeMostrarOpenApp = value != 0;
}

// Hooks -----------------------------------------------------------------------------

void GameController::BotaoEntrarCarroInteragivel(bool interagivel) {
    if (auxCarro.bntEntrarCarro) auxCarro.bntEntrarCarro->interactable = interagivel;
}

void GameController::BotaoLonaInteragivel(bool interagivel) {
    if (bntsCarro.bntLona) bntsCarro.bntLona->interactable = interagivel;
}

void GameController::MostrarPostoEntrar(bool mostrar) {
    engine::setActiveIfAny(postoEntrar, mostrar);
    // The map canvas and the station prompt swap places, so one is shown exactly when the other is
    // hidden.
    engine::setActiveIfAny(canvasLocaisMapa, !mostrar);
}

void GameController::BloquearPortaMala(bool bloquear) {
    // Blocking hides the slider but leaves abrirSlidePortaMala alone, so unblocking shows it again
    // only if the player had it open.
    if (bloquear)
        MostrarSlider(slidesCarro.slideAbrirPortaMala, false);
    else if (slidesCarro.abrirSlidePortaMala)
        MostrarSlider(slidesCarro.slideAbrirPortaMala, true);
    if (slidesCarro.bntPortaMala) slidesCarro.bntPortaMala->interactable = !bloquear;
}

void GameController::MostrarBotaoSerCarona(std::optional<std::int32_t> idCarro) {
    engine::setActiveIfAny(serCarona, idCarro.has_value());
    // An empty id hides the button but keeps the last car, because DeixarDeSerCarona still needs
    // that id to get off.
    if (idCarro) idNetworkViewCarroEmPe = *idCarro;
}

}  // namespace game
