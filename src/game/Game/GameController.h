#pragma once
// The in-game screen's controller: binds the own car and the own character to the
// HUD, the cameras and the IK targets, runs the game scene's per-frame
// housekeeping, and forwards every HUD button to the car or character operation
// that does the work.

#include <cstdint>
#include <optional>

#include "engine/CameraRig.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "game/Game/GameControllerRecords.h"
#include "net/Messages.h"
#include "vehicle/VehicleCamera.h"

namespace game {

class Carro;
class PersonagemController;

class GameController : public engine::Component {
public:
    static constexpr const char* kNumPlayerMusica = "numPlayerMusica";
    static constexpr const char* kTipoAds = "tipoAds";
    static constexpr const char* kTipoAdsGasolina = "gasolina";
    static constexpr const char* kTriggerPortao = "AbrirFechar";
    // Seconds each button stays greyed after it started its animation.
    static constexpr double kTempoAerofolio = 2;
    static constexpr double kTempoLona = 3;
    static constexpr double kTempoCapota = 3;
    static constexpr double kTempoTetoSolar = 3;
    static constexpr double kTempoReboque = 8.5;
    static constexpr double kTempoOculos = 2;
    static constexpr double kTempoFade = 3;
    // Frames between two checks for a ride whose car is gone.
    static constexpr std::int64_t kIntervaloCarona = 50;
    // Below this speed a car counts as standing.
    static constexpr float kVelocidadeParado = 0.1f;
    // A handbrake turn on dirt faster than this (km/h) dirties the own car.
    static constexpr float kVelocidadeSujar = 20;
    static constexpr float kFreioDeMaoSujar = 0.7f;
    static constexpr float kSegundosGasolina = 10;
    // What the fuel video leaves in the tank, whatever it held before.
    static constexpr float kLitrosPorVideo = 20;

    ObjetoHud loadingFake;
    engine::Ref<engine::Text> playerOn;
    std::optional<net::PlayerInfo> playerSelecionado;
    ObjetoHud painelRemovePlayer;
    ObjetoHud painelGasolinaADS;
    engine::Ref<engine::Text> nomePlayer;
    ObjetoHud postoEntrar;
    ObjetoHud canvasLocaisMapa;
    ObjetoHud serCarona;
    ObjetoHud sairCarona;
    std::int32_t idNetworkViewCarro = 0;
    // The car the character may ride standing on: kept apart from the seat's car above.
    std::int32_t idNetworkViewCarroEmPe = 0;
    SlideVidroCarro slideVidroCarro;
    EmotesPlayer emotesPlayer;
    BntsCarro bntsCarro;
    SlidesCarro slidesCarro;
    engine::Ref<engine::Camera> camCarro;
    ObjetoHud fade;
    ObjetoHud canvasCarro;
    ObjetoHud bntEntrarOficina, bntEntrarPosto, bntEntrarOficinaCarretinha;
    ObjetoHud cameraCarro;
    ObjetoHud botaoSairCarro;
    ObjetoHud botaoSairCarona;
    engine::Ref<vehicle::VehicleCamera> camVeiculo;
    engine::Ref<engine::OrbitCamera> playerCamVisao1, playerCamVisao2;
    engine::Ref<engine::FollowCamera> playerCamVisao3;
    engine::Ref<engine::Image> gasolinaUI;
    ObjetoHud musica;
    PlayerComponentes playerComponentes;
    IKGame ik;
    AuxCarro auxCarro;
    AuxCaminhao auxCaminhao;
    Carona carona;
    ObjetoHud velocidadeCarro, marchaCarro;
    ObjetoHud carro;
    ObjetoHud posPlayer, posPlayerDentro;
    bool dentroCarro = false;
    bool dentroCarroCarona = false;
    bool entrando = false, saindo = false, entrandoCarona = false, saindoCarona = false;
    float vel = 1.2f;
    float count = 0;
    engine::Ref<engine::Animator> animatorPortao;
    std::int32_t giroflexValor = 0;
    bool portaMalaAbafaSom = false;
    float totalGasolina = 0, gasolinaAtual = 0, resultado = 0;
    std::int32_t interval = 25;
    // Whether the dance button is offered; a walking emote takes it away.
    bool ativarBntDance = true;

    // The controller of the loaded scenes, found again once the cached one is gone.
    static GameController* instance();

    void FarClipCameras();

    // HUD: car parts.
    void AbrirAerofolio();
    void AbrirLona();
    void AbrirCapota();
    void AbrirTetoSolar();
    void UsarReboqueCaminhao();
    void AbrirPortaMala();
    void AbrirPortasCarro(std::int32_t porta);
    // Window numbers 1 to 4: front left, front right, rear left, rear right.
    void RegularVidrosCarro(std::int32_t vidro);
    void LigarLimpadorVidro();
    void AbrirCapoCarro();
    void SujarCarro();
    void MudarRodaCarro(std::int32_t value);
    void MudarRodaCArro1();
    void LigarDesligarNeonCarro();
    void LigarDesligarLedSomCarro();
    void LigarDesligarRGBLedSom();
    void GiroFlex();

    // HUD: sliders and their panels.
    void MostrarEscondeSlidePortaMala();
    void MostrarEscondeSlideFovCamera();
    void MostrarEscondeSlideSuspensaoCarro();
    void RegularDistanciaCamera(float value);
    void SetFrontSuspension(float value);
    void SetRearSuspension(float value);

    // HUD: the character.
    void BotarTirarOculos();
    void PlayerMudarCamera();
    void AbrirCaixaEmote();
    void PlayerDanceOnOF();
    void MudarEmotes(float index);
    void MudarEmotesExclusivo(float index);
    void MudarEmotesPodeAndar(float index);
    void MudarEmotesExclusivoPodeAndar(float index);
    void VoltarBntDanca();
    void PlayerAndarNoEmote(bool value);

    // HUD: the world, music, ads, fuel and the player list.
    void AbrirPortaoCasa();
    void SetSomCarro(std::int32_t value);
    void MostrarBanner();
    void EsconderBanner();
    void EntrarSairPostoCombustivel(std::int32_t value);
    void MostrarOpenApp(std::int32_t value);
    void AbrirPainel();
    void FecharPainel();
    void RemoverPlayer();
    void GetPlayerMaster();
    void AbastecerPorAds();
    void AbastecerPorAdsDpsDoAds();
    void AbastecerAdsIntersticialAD();
    void AtualizarGasolinaCarroUI();

    // Getting in and out: the buttons, and the events of the character's animations.
    void EntrarCarro();
    void SetEntrar();
    void DentroCarro();
    void SetIKCarro();
    void SairCarro();
    void SetSair();
    void ForaCarro();
    void resettransform();
    void EntrarCarroCarona();
    void SetEntrarCarona();
    void DentroCarroCarona();
    void SairCarroCarona();
    void SetSairCarona();
    void ForaCarroCarona();
    void resettransformCarona();
    void SerCarona();
    void SerCaronaAAAAA();
    void DeixarDeSerCarona();
    void DeixarDeSerCaronaAAAAAAAA();
    void RemoveIKCarro();

    // Hooks of the own car and the own character.
    void BotaoEntrarCarroInteragivel(bool interagivel);
    void BotaoLonaInteragivel(bool interagivel);
    void MostrarPostoEntrar(bool mostrar);
    void BloquearPortaMala(bool bloquear);
    void MostrarBotaoSerCarona(std::optional<std::int32_t> idCarro);
    // The room gave seat n of that car to another player first: back on foot.
    void BancoPerdido(std::int32_t numCarona, std::int32_t idCarro);

    // The speed a car's drive model reports, in km/h.
    static float Velocidade(const Carro& carro);

    void awake() override;
    void start() override;
    void update() override;

private:
    // Greys the button now and gives it back after `segundos`.
    void Acinzentar(const BotaoHud& botao, const char* nome, double segundos);
    void FecharSlidePortaMala();
    void MostrarCameraPersonagem(std::int32_t numCamera);
    void MostrarCorpoPersonagem(bool mostrar);
    // Skin 2 and the characters 100, 101 and 6 wear no glasses.
    void EsconderOculosSemSkin(bool tambemPorPersonagem);
    std::int32_t SkinPersonagem() const;

    void VerificarCaronaPerdida();
    // Housekeeping step 1: a fast handbrake turn on dirt dirties the own car.
    void SujarNaTerra();
    void VoltarAPe();
    void Manutencao();
    void AndarAteBanco();
    engine::GameObject* PontoCarona(bool dentro) const;
    // The own car's driver points, as the own car now has them.
    void PontosDoCarroProprio();
    void MostrarBotoesAPe(bool mostrar);

    // The car the own character rides standing on, 0 when none: when it goes, the
    // ride ends on every phone.
    std::int32_t carroMontadoEmPe_ = 0;
};

}  // namespace game
