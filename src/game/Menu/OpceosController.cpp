/*
 * Applies the player's options to the display, vehicle settings, audio and interface, in the menu
 * and during play, as the menu and gameplay flags tell. awake settles the full screen size first,
 * since start restores the saved resolution as a fraction of it. The Aplicar methods change the
 * running state and the button marks without storing anything, so start can use them to replay
 * saved choices. Most Set methods also write the choice to SaveController or the key-value store.
 */
#include "game/Menu/OpceosController.h"

#include "engine/Display.h"
#include "engine/World.h"
#include "game/Ads/Mediacao.h"
#include "game/Car/Carro.h"
#include "game/Game/GameController.h"
#include "game/Menu/FPSCounter.h"
#include "game/Music/SpectrumAnalyzer.h"
#include "game/Persistence/SaveController.h"
#include "platform/KeyValueStore.h"
#include "vehicle/VehicleSettings.h"

namespace game {

namespace {

struct Resolucao {
    int porcento;
    float sensibilidade;
};
// Indexed by the saved resolution value: 2 gives 75 percent of the full size and a camera
// sensitivity of 600.
constexpr Resolucao kResolucoes[] = {{25, 200}, {50, 400}, {75, 600}, {100, 1000}};

// Indexed by the saved control code, in the same order as the markers in AplicarControle.
// Reordering one list alone would show one control and activate another.
constexpr vehicle::MobileMode kModos[] = {vehicle::MobileMode::TouchButtons, vehicle::MobileMode::SteeringWheel,
                                          vehicle::MobileMode::Gyro, vehicle::MobileMode::Joystick};

constexpr int kComportamentoSimulador = 0;
constexpr int kComportamentoDrift = 2;

// Guards the indexing of kResolucoes, kModos and the four-image lists, so its upper limit must
// change with their length.
bool Valido(std::int32_t v) { return v >= 0 && v <= 3; }

}  // namespace

// The two buttons of a pair get opposite sprites, and a missing image is skipped.
void OpceosController::Marcar(const ImagemOpcao& ligado, const ImagemOpcao& desligado, bool on) const {
    if (ligado) ligado->sprite = on ? bntSelecionado : bntNormal;
    if (desligado) desligado->sprite = on ? bntNormal : bntSelecionado;
}

void OpceosController::awake() {
    auto* store = world().service<platform::KeyValueStore>();
    if (!store) return;
    // The full size is measured once and then read back from the store, because SetResolucao
    // reduces the display. If a later run measured a 1920-wide screen already at 50 percent, it
    // would take 960 as full size and shrink it again to 480.
    if (store->getInt(kInitResolucao).value_or(0) != 1) {
        const auto* display = world().service<engine::Display>();
        largura = display ? display->width() : 0;
        altura = display ? display->height() : 0;
        store->setInt(kResolucaoLargura, largura);
        store->setInt(kResolucaoAltura, altura);
        store->setInt(kInitResolucao, 1);
    } else {
        largura = store->getInt(kResolucaoLargura).value_or(0);
        altura = store->getInt(kResolucaoAltura).value_or(0);
    }
    initResolucao = true;
}

void OpceosController::start() {
    SaveController* save = SaveController::Instance();
    auto* store = world().service<platform::KeyValueStore>();
    if (!save || !store) return;
    // 1
    if (menu) AplicarMusicMenu(store->getInt(kMusicMenu).value_or(1) == 1);
    // 2
    SetDirecao(1);
    // 3
    index = save->GetControles();
    // A saved code outside 0 to 3 leaves the markers and the vehicle's control mode untouched.
    if (Valido(index)) AplicarControle(index);
    // 4
    const bool normal = save->GetAcelerador() == save->Acelerador.aceleradorNormal;
    AplicarAcelerador(normal);
    // Writing the value back normalises it: anything stored other than aceleradorNormal becomes
    // aceleradorSlide.
    save->SetAcelerador(normal ? save->Acelerador.aceleradorNormal : save->Acelerador.aceleradorSlide);
    // 5
    const bool realista = save->GetAltoFalanteRealista();
    Marcar(opCarro.altoFalanteRealistaAtivado, opCarro.altoFalanteRealistaDesativado, realista);
    if (gameplay) AplicarAltoFalante(realista);
    // 6
    AplicarRetrovisor(save->GetRetrovisoresRealistas());
    // 7
    const bool manual = save->GetCambioManual();
    AplicarCambio(manual);
    save->SetCambioManual(manual);
    // 8
    AplicarFps(save->GetFPSShow());
    // 9
    qualidade.qualidadeSelecionado = save->GetQualidade();
    resolucao.resolucaoSelecionado = save->GetResolucao();
    // The check matters although SetQualidade has its own, because that method refreshes the
    // cameras during play even for an invalid value.
    if (Valido(qualidade.qualidadeSelecionado)) SetQualidade(qualidade.qualidadeSelecionado);
    if (Valido(resolucao.resolucaoSelecionado)) SetResolucao(resolucao.resolucaoSelecionado);
    // 10
    if (audioMixersGame.slideVolumeRoncoCarro)
        audioMixersGame.slideVolumeRoncoCarro->setValue(save->GetVolumeRoncoCarro());
    // Only the sliders are moved here; the mixer parameters are written by SetVolumeRoncoCarro and
    // SetVolumeEfeitoSonoros.
    if (audioMixersGame.slideVolumeEfeitosSonoros)
        audioMixersGame.slideVolumeEfeitosSonoros->setValue(save->GetVolumeEfeitosSonoros());
}

void OpceosController::SetQualidade(std::int32_t value) {
    if (Valido(value)) {
        if (auto* display = world().service<engine::Display>()) display->setQualityLevel(value);
        if (SaveController* save = SaveController::Instance()) save->SetQualidade(value);
        const ImagemOpcao* imagens[] = {&qualidade.baixa, &qualidade.media, &qualidade.alta, &qualidade.ultra};
        for (std::int32_t i = 0; i < 4; ++i)
            if (*imagens[i]) (*imagens[i])->sprite = i == value ? bntSelecionado : bntNormal;
    }
    // This comes after the new level has been set and stored, and it does not depend on the value
    // being valid.
    if (gameplay)
        if (GameController* jogo = GameController::instance()) jogo->FarClipCameras();
}

void OpceosController::SetResolucao(std::int32_t value) {
    if (!Valido(value)) return;
    const Resolucao& r = kResolucoes[value];
    // Always scales from the recorded full size, so repeated changes don't add up. Multiplying
    // before dividing keeps the integer fraction: 1920 by 1080 at 75 percent gives 1440 by 810,
    // whereas 75 / 100 alone would be 0.
    const int w = r.porcento == 100 ? largura : largura * r.porcento / 100;
    const int h = r.porcento == 100 ? altura : altura * r.porcento / 100;
    if (auto* display = world().service<engine::Display>()) display->setResolution(w, h, true);
    if (SaveController* save = SaveController::Instance()) save->SetResolucao(value);
    const ImagemOpcao* imagens[] = {&resolucao.resolucao360, &resolucao.resolucao480, &resolucao.resolucao720,
                                    &resolucao.resolucao1080};
    for (std::int32_t i = 0; i < 4; ++i)
        if (*imagens[i]) (*imagens[i])->sprite = i == value ? bntSelecionado : bntNormal;
    if (gameplay && resolucao.cameraVeiculo) resolucao.cameraVeiculo->sensibilidade = r.sensibilidade;
}

// The code indexes two arrays unchecked, so callers must pass it through Valido first, as start
// and SelecionarControles do.
void OpceosController::AplicarControle(std::int32_t codigo) {
    // Turning every marker off first leaves just the chosen one lit, whichever was active before.
    for (const ObjetoOpcao* m : {&controles.setas, &controles.volante, &controles.acelerometro, &controles.joystick})
        engine::setActiveIfAny(*m, false);
    const ObjetoOpcao* marcadores[] = {&controles.setas, &controles.volante, &controles.acelerometro,
                                       &controles.joystick};
    engine::setActiveIfAny(*marcadores[codigo], true);
    if (auto* pacote = world().service<vehicle::VehicleSettings>()) pacote->mobileMode = kModos[codigo];
}

void OpceosController::SelecionarControles(std::int32_t value) {
    if (!Valido(value)) return;
    AplicarControle(value);
    if (SaveController* save = SaveController::Instance()) save->SetControles(value);
}

void OpceosController::AplicarAcelerador(bool normal) {
    Marcar(controles.aceleradorNormal, controles.aceleradorPrecisao, normal);
    if (!gameplay) return;
    engine::setActiveIfAny(controles.bntAceleradorNormal, normal);
    engine::setActiveIfAny(controles.bntAceleradorPrecisao, !normal);
}

void OpceosController::SetAcelerador(std::int32_t value) {
    SaveController* save = SaveController::Instance();
    // The accelerator constants live in the save controller, so without one the choice falls back
    // to normal.
    const bool normal = !save || value == save->Acelerador.aceleradorNormal;
    AplicarAcelerador(normal);
    if (save) save->SetAcelerador(normal ? save->Acelerador.aceleradorNormal : save->Acelerador.aceleradorSlide);
}

void OpceosController::AplicarCambio(bool manual) {
    Marcar(controles.cambioManualAtivado, controles.cambioManualDesativado, manual);
    // The vehicle setting has the opposite sense to the option, and it is written in the menu too;
    // only the gear buttons wait for gameplay.
    if (auto* pacote = world().service<vehicle::VehicleSettings>()) pacote->automaticGear = !manual;
    if (!gameplay) return;
    engine::setActiveIfAny(controles.marchaUp, manual);
    engine::setActiveIfAny(controles.marchaDown, manual);
}

void OpceosController::SetCambioManual(std::int32_t value) {
    AplicarCambio(value == 1);
    if (SaveController* save = SaveController::Instance()) save->SetCambioManual(value == 1);
}

// Any value other than 1 selects drift. The choice isn't stored, and start passes 1, so each start
// returns to the simulator behaviour.
void OpceosController::SetDirecao(std::int32_t value) {
    const bool simulador = value == 1;
    if (auto* pacote = world().service<vehicle::VehicleSettings>())
        pacote->behavior = simulador ? kComportamentoSimulador : kComportamentoDrift;
    Marcar(controles.simulador, controles.drift, simulador);
}

void OpceosController::AplicarFps(bool on) {
    Marcar(interfaceOp.fpsAtivado, interfaceOp.fpsDesativado, on);
    if (gameplay && interfaceOp.fpsText) interfaceOp.fpsText->setEnabled(on);
}

void OpceosController::SetShowFPS(std::int32_t value) {
    AplicarFps(value == 1);
    if (SaveController* save = SaveController::Instance()) save->SetShowFPS(value == 1);
}

// The analyser can be switched off anywhere but switched on only during play.
void OpceosController::AplicarAltoFalante(bool on) {
    // Both paths check that there is an analyser to switch.
    if (SpectrumAnalyzer* espectro = SpectrumAnalyzer::instance(); espectro && (gameplay || !on))
        espectro->altoFalanteRealista = on;
    if (!gameplay) return;
    Carro* carro = Carro::Instance();
    // Selecting the current sound again runs the car's sound change under the new setting; a
    // selection of 0 is left alone.
    if (carro && carro->sonsCarro.somSelecionado != 0) carro->MudarSomPortaMala(carro->sonsCarro.somSelecionado);
}

void OpceosController::SetAltoFalanteRealista(std::int32_t value) {
    const bool on = value == 1;
    Marcar(opCarro.altoFalanteRealistaAtivado, opCarro.altoFalanteRealistaDesativado, on);
    if (SaveController* save = SaveController::Instance()) save->SetAltoFalanteRealista(on);
    AplicarAltoFalante(on);
}

void OpceosController::AplicarRetrovisor(bool on) {
    Marcar(opCarro.retrovisoresRealistasAtivado, opCarro.retrovisoresRealistasDesativado, on);
    if (!gameplay) return;
    const GameController* jogo = GameController::instance();
    Carro* carro = Carro::Instance();
    // The mirrors change at once only while dentroCarro is set; otherwise just the button marks
    // are updated here.
    if (jogo && jogo->dentroCarro && carro) carro->Retrovisor(on);
}

void OpceosController::SetRetrovisoresRealista(std::int32_t value) {
    if (SaveController* save = SaveController::Instance()) save->SetRetrovisoresRealistas(value == 1);
    AplicarRetrovisor(value == 1);
}

void OpceosController::SetVolumeRoncoCarro() {
    if (!audioMixersGame.slideVolumeRoncoCarro) return;
    const float valor = audioMixersGame.slideVolumeRoncoCarro->value();
    if (SaveController* save = SaveController::Instance()) save->SetVolumeRoncoCarro(valor);
    // The slider value reaches the mixer unconverted, so the slider's range has to suit the mixer
    // parameter.
    if (audioMixersGame.volumeMotor) audioMixersGame.volumeMotor->setFloat(kVolumeRonco, valor);
}

void OpceosController::SetVolumeEfeitoSonoros() {
    if (!audioMixersGame.slideVolumeEfeitosSonoros) return;
    const float valor = audioMixersGame.slideVolumeEfeitosSonoros->value();
    if (SaveController* save = SaveController::Instance()) save->SetVolumeEfeitosSonoros(valor);
    if (audioMixersGame.efeitosSonoros) audioMixersGame.efeitosSonoros->setFloat(kVolumeEfeitos, valor);
}

void OpceosController::AplicarMusicMenu(bool on) {
    if (musicMenu.audioSource) on ? musicMenu.audioSource->play() : musicMenu.audioSource->stop();
    Marcar(musicMenu.bntAtivado, musicMenu.bntDesativado, on);
}

void OpceosController::SetMusicMenu(std::int32_t value) {
    AplicarMusicMenu(value == 1);
    // Stored as 1 or 0; start reads a missing key as 1, so the menu music plays until it is turned
    // off.
    if (auto* store = world().service<platform::KeyValueStore>()) store->setInt(kMusicMenu, value == 1 ? 1 : 0);
}

void OpceosController::ShowHideBanner(std::int32_t value) {
    // A value of 1 shows the banner and any other hides it; without a Mediacao instance nothing
    // happens.
    if (Mediacao* m = Mediacao::instance()) value == 1 ? m->MostrarBanner() : m->EsconderBanner();
}

}  // namespace game
