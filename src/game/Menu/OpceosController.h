/*
 * Groups the scene references and current choices of the options component. The small structs
 * carry no behaviour; the controller holds each by value and reaches images, sliders and objects
 * through their Refs. Public setters take whole-number codes where they take a value, while the
 * private Aplicar helpers mostly take a bool, so a code has to be turned into a state on the way.
 */
#pragma once
// The options screen, in the main menu (with the menu music) and in the game scene
// (where every choice is applied to the running game at once). Every choice is
// stored at once and restored when the screen starts.

#include <cstdint>

#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "vehicle/VehicleCamera.h"

namespace game {

// Declared by name only, because this header holds it just through a Ref; a source file that
// reaches through fpsText needs the full definition.
class FPSCounter;

using ImagemOpcao = engine::Ref<engine::Image>;
using ObjetoOpcao = engine::Ref<engine::GameObject>;

// The on and off images form a pair, which is the shape Marcar takes, on image first.
struct InterfaceOp {
    engine::Ref<FPSCounter> fpsText;
    ImagemOpcao fpsAtivado, fpsDesativado;
    ObjetoOpcao fundoFps;
};

struct Controles {
    ObjetoOpcao marchaUp, marchaDown;
    ImagemOpcao cambioManualAtivado, cambioManualDesativado;
    ObjetoOpcao acelerometro, joystick, setas, volante;
    ImagemOpcao aceleradorNormal, aceleradorPrecisao;
    ObjetoOpcao bntAceleradorNormal, bntAceleradorPrecisao;
    ImagemOpcao simulador, drift;
};

struct ResolucaoGame {
    engine::Ref<vehicle::VehicleCamera> cameraVeiculo;
    // Starts at 3, not 0, so a component that has restored nothing yet already holds a nonzero
    // choice.
    std::int32_t resolucaoSelecionado = 3;
    ImagemOpcao resolucao360, resolucao480, resolucao720, resolucao1080;
};

struct QualidadeGame {
    std::int32_t qualidadeSelecionado = 3;
    ImagemOpcao baixa, media, alta, ultra;
};

struct OpCarro {
    ImagemOpcao altoFalanteRealistaAtivado, altoFalanteRealistaDesativado;
    ImagemOpcao retrovisoresRealistasAtivado, retrovisoresRealistasDesativado;
};

struct MusicMenu {
    engine::Ref<engine::AudioSource> audioSource;
    ImagemOpcao bntAtivado, bntDesativado;
};

struct AudioMixersGame {
    engine::Ref<engine::AudioMixer> volumeMotor, efeitosSonoros;
    engine::Ref<engine::Slider> slideVolumeRoncoCarro, slideVolumeEfeitosSonoros;
};

class OpceosController : public engine::Component {
public:
    static constexpr const char* kInitResolucao = "initResolucao";
    static constexpr const char* kResolucaoLargura = "Resolucao_Largura";
    static constexpr const char* kResolucaoAltura = "Resolucao_Altura";
    static constexpr const char* kMusicMenu = "MusicMenu";
    static constexpr const char* kVolumeRonco = "volumeRonco";
    static constexpr const char* kVolumeEfeitos = "volumeEfeitosSonoros";

    engine::SpritePtr bntNormal, bntSelecionado;
    // Two separate flags, both false in a new component, so neither may be read as the negation of
    // the other.
    bool gameplay = false;
    bool menu = false;
    InterfaceOp interfaceOp;
    Controles controles;
    ResolucaoGame resolucao;
    QualidadeGame qualidade;
    OpCarro opCarro;
    MusicMenu musicMenu;
    AudioMixersGame audioMixersGame;
    std::int32_t index = 0;
    std::int32_t largura = 0, altura = 0;
    bool initResolucao = false;

    void SetQualidade(std::int32_t value);
    void SetResolucao(std::int32_t value);
    void SelecionarControles(std::int32_t value);
    // 0 normal, 1 precision: the stored codes.
    void SetAcelerador(std::int32_t value);
    void SetCambioManual(std::int32_t value);
    void SetDirecao(std::int32_t value);
    void SetShowFPS(std::int32_t value);
    void SetAltoFalanteRealista(std::int32_t value);
    void SetRetrovisoresRealista(std::int32_t value);
    // Takes no argument, so the level has to come from elsewhere than the call; audioMixersGame
    // holds one slider for each of the two volumes.
    void SetVolumeRoncoCarro();
    void SetVolumeEfeitoSonoros();
    void SetMusicMenu(std::int32_t value);
    void ShowHideBanner(std::int32_t value);

    void awake() override;
    void start() override;

private:
    // Being const, it cannot reassign the controller's own members, but it can still change the
    // images through the references passed in.
    void Marcar(const ImagemOpcao& ligado, const ImagemOpcao& desligado, bool on) const;
    void AplicarControle(std::int32_t codigo);
    // The flag runs opposite to the stored code: code 0 is normal and goes with true here, code 1
    // is precision and goes with false.
    void AplicarAcelerador(bool normal);
    void AplicarCambio(bool manual);
    void AplicarFps(bool on);
    void AplicarAltoFalante(bool on);
    void AplicarRetrovisor(bool on);
    void AplicarMusicMenu(bool on);
};

}  // namespace game
