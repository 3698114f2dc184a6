/*
 * Ties the own car and the own character to the scene's HUD, cameras and IK targets at start, then
 * keeps the ride state and the HUD current. Start copies references out of the car and the
 * character, and later methods work on those copies. Four flags, set and cleared by the boarding
 * and leaving methods, tell the per-frame walk which seat point to pull the character to. Slower
 * jobs hang on the frame number, not on elapsed time.
 */
#include "game/Game/GameController.h"

#include "engine/MoveTowards.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "game/Ads/Mediacao.h"
#include "game/Ads/PrimaryAds.h"
#include "game/Car/Carro.h"
#include "game/Character/MirtaPlayerCamera.h"
#include "game/Character/MirtaPlayerController.h"
#include "game/Character/PersonagemController.h"
#include "game/Persistence/SaveController.h"
#include "net/NetworkClient.h"
#include "vehicle/VehicleController.h"

namespace game {

namespace {

// Far plane in metres for each quality level, 0 to 3.
constexpr float kFarClip[] = {500, 800, 1200, 1400};

}  // namespace

// The reference points into the world's own slot, so a found controller is kept for the next call.
// Null when the loaded scenes hold none, so callers must check.
GameController* GameController::instance() {
    engine::World& world = engine::World::current();
    engine::Ref<GameController>& cached = world.singleton<GameController>();
    if (!cached) cached = world.scenes().findObjectOfType<GameController>();
    return cached.get();
}

// Uses the length of the rigidbody's velocity, so reversing and sliding count as positive speed:
// 10 m/s gives 36 km/h. A car without a rigidbody reads 0 and counts as standing.
float GameController::Velocidade(const Carro& carro) {
    const engine::Rigidbody* corpo = carro.gameObject().getComponent<engine::Rigidbody>();
    constexpr float kKmPorHoraPorMetroSegundo = 3.6f;
    return corpo ? corpo->velocity.magnitude() * kKmPorHoraPorMetroSegundo : 0;
}

// Start-up -----------------------------------------------------------------------

void GameController::awake() {
    engine::setActiveIfAny(loadingFake, true);
    if (PrimaryAds* ads = PrimaryAds::existente()) ads->podeMostrarOpenApp = ads->saiuDoAds = true;
}

void GameController::start() {
    // 1
    if (auto* rede = world().service<net::NetworkClient>()) rede->setCloseConnectionAllowed(true);
    // 2
    engine::setActiveIfAny(fade, true);
    invoke("DesativarFade", kTempoFade, [this] { engine::setActiveIfAny(fade, false); });
    // 3
    engine::setActiveIfAny(velocidadeCarro, false);
    engine::setActiveIfAny(marchaCarro, false);
    entrando = saindo = false;
    engine::setActiveIfAny(canvasCarro, false);
    // 4
    Carro* proprio = Carro::Instance();
    PontosDoCarroProprio();
    if (proprio) portaMalaAbafaSom = proprio->carro.portaMalaAbafaSom;
    // 5 to 9
    if (PersonagemController* personagem = PersonagemController::instance()) {
        playerComponentes.player = personagem->personagem.player;
        playerComponentes.playerCharacterController = personagem->personagem.playerCharacterController;
        playerComponentes.playerCharacter = personagem->personagem.playerCharacter;
        engine::GameObject* objeto = playerComponentes.player.get();
        playerComponentes.AnimPlayer = objeto ? objeto->getComponent<engine::Animator>() : nullptr;
        // The template cannot name the scene's camera rig: the own character gets it here.
        auto* controle = objeto ? objeto->getComponent<MirtaCharacter::PlayerController>() : nullptr;
        if (controle && !controle->PlayerCamera)
            controle->PlayerCamera = world().scenes().findObjectOfType<MirtaCharacter::PlayerCamera>();

        const CameraAux& pontos = personagem->cameraAux;
        if (playerCamVisao1) {
            playerCamVisao1->follow = pontos.seguir01;
            playerCamVisao1->lookAt = pontos.focus01;
        }
        if (playerCamVisao2) {
            playerCamVisao2->follow = pontos.seguir02;
            playerCamVisao2->lookAt = pontos.focus02;
        }
        if (playerCamVisao3) playerCamVisao3->follow = pontos.camPrimeiraPessoa;

        const IKPersonagem& alvos = personagem->ik;
        // The values go in by position, so this order must match the fields of IKGame; swapping
        // two would bind one limb's target to another.
        ik = IKGame{alvos.HandIKL, alvos.HandPoleL, alvos.HandIKR, alvos.HandPoleR,
                    alvos.LegIKL,  alvos.LegPoleL,  alvos.LegIKR,  alvos.LegPoleR};

        if (playerComponentes.audioListner && objeto) {
            engine::Transform& ouvinte = playerComponentes.audioListner->transform();
            ouvinte.setParent(&personagem->transform(), false);
            ouvinte.setLocalPosition({});
            ouvinte.setLocalRotation({});
        }
        EsconderOculosSemSkin(false);
    }
    // 10
    FarClipCameras();
    // 11 to 13
    if (proprio && slidesCarro.slideAbrirPortaMala)
        slidesCarro.slideAbrirPortaMala->setValue(proprio->carro.portaMalaFloat);
    AtualizarGasolinaCarroUI();
    if (proprio && proprio->netView) idNetworkViewCarro = proprio->netView->viewId();
    // 14, 15
    SetSomCarro(1);
    engine::setActiveIfAny(auxCarro.infoCarro, false);
}

// The car camera and the three character cameras share one distance, 1200 m for quality 2. The
// check for 0 to 3 guards the table index and must change with the table's size; outside it, or
// without a save, the planes stay.
void GameController::FarClipCameras() {
    SaveController* save = SaveController::Instance();
    if (!save) return;
    const int qualidade = save->GetQualidade();
    if (qualidade < 0 || qualidade > 3) return;
    const float distancia = kFarClip[qualidade];
    if (camCarro) camCarro->farClipPlane = distancia;
    if (playerCamVisao1) playerCamVisao1->farClipPlane = distancia;
    if (playerCamVisao2) playerCamVisao2->farClipPlane = distancia;
    if (playerCamVisao3) playerCamVisao3->farClipPlane = distancia;
}

std::int32_t GameController::SkinPersonagem() const {
    SaveController* save = SaveController::Instance();
    const PersonagemController* personagem = PersonagemController::instance();
    return save && personagem ? save->GetSkinPersonagem(personagem->idPlayer) : 0;
}

// Can only hide the button, so it has to run after anything that shows it. Character 101 with skin
// 0 loses the button when the argument is true and keeps it when it is false.
void GameController::EsconderOculosSemSkin(bool tambemPorPersonagem) {
    if (!playerComponentes.bntOculos) return;
    bool esconder = SkinPersonagem() == 2;
    if (tambemPorPersonagem) {
        SaveController* save = SaveController::Instance();
        const int escolhido = save ? save->GetPlayerEscolhido() : 0;
        esconder = esconder || escolhido == 100 || escolhido == 101 || escolhido == 6;
    }
    if (esconder) playerComponentes.bntOculos->gameObject().setActive(false);
}

// Per-frame housekeeping --------------------------------------------------------

void GameController::update() {
    SujarNaTerra();
    const std::int64_t frame = world().clock().frameCount();
    // With interval at 25, frame 50 runs the ride check and then the housekeeping, frame 75 only
    // the housekeeping. The test for a positive interval prevents a remainder by zero.
    if (frame % kIntervaloCarona == 0) VerificarCaronaPerdida();
    if (interval > 0 && frame % interval == 0) Manutencao();
    AndarAteBanco();
}

void GameController::SujarNaTerra() {
    Carro* proprio = Carro::Instance();
    const auto* controlador = proprio ? proprio->carro.controladorVeiculo.get() : nullptr;
    if (!controlador) return;
    if (Velocidade(*proprio) > kVelocidadeSujar && controlador->handbrake >= kFreioDeMaoSujar &&
        controlador->wheels[vehicle::FrontLeft].groundMaterial == vehicle::kGroundDirt)
        proprio->SujarCarro();
}

// Two separate rides: one in a seat ends when the reference to its car has emptied, one standing
// ends when the car's network id is no longer found or there is no network client.
void GameController::VerificarCaronaPerdida() {
    if (dentroCarroCarona && !carona.carro) VoltarAPe();
    const auto* rede = world().service<net::NetworkClient>();
    if (carroMontadoEmPe_ != 0 && (!rede || !rede->findView(carroMontadoEmPe_))) DeixarDeSerCarona();
}

// Ends a seat ride without the leaving animation. It picks no spot for the character: a caller
// that wants one must place it afterwards, once it is detached from the car.
void GameController::VoltarAPe() {
    dentroCarroCarona = false;
    PersonagemController* personagem = PersonagemController::instance();
    if (personagem) personagem->AtivarTransformView();
    if (personagem) personagem->SetAndRemoveParentCarro(true);
    if (Carro* proprio = Carro::Instance()) proprio->MostrarCabeca();
    MostrarCameraPersonagem(playerComponentes.numCamera);
    if (personagem) personagem->DesativarAtivarCharacter(0);
    if (playerComponentes.AnimPlayer) playerComponentes.AnimPlayer->rebind();
    engine::setActiveIfAny(botaoSairCarona, false);
    MostrarBotoesAPe(true);
    EsconderOculosSemSkin(true);
}

// Step a sets the driver's exit button by the tow state alone and step d overrules it in the same
// pass: at 5 km/h a shows it and d hides it again. Swapped, the button would stay up on a moving
// car.
void GameController::Manutencao() {
    Carro* proprio = Carro::Instance();
    // a
    if (proprio) {
        engine::setActiveIfAny(botaoSairCarro, !proprio->emCimaReboque);
        engine::setActiveIfAny(posPlayer, !proprio->emCimaReboque);
    }
    // b
    if (playerOn) {
        const net::NetworkClient* rede = world().service<net::NetworkClient>();
        const net::CurrentRoom* sala = rede ? rede->room() : nullptr;
        playerOn->text = std::to_string(sala ? sala->players.size() : 0);
    }
    // c
    if (const Carro* montado = carona.carro.get())
        engine::setActiveIfAny(botaoSairCarona,
                Velocidade(*montado) < kVelocidadeParado && !montado->emCimaReboque && dentroCarroCarona);
    // d
    if (proprio) {
        if (Velocidade(*proprio) >= kVelocidadeParado || proprio->portas.portaFL || proprio->emCimaReboque)
            engine::setActiveIfAny(botaoSairCarro, false);
        else if (carona.numCarona == 0)
            engine::setActiveIfAny(botaoSairCarro, true);
    }
    // e: only this frame's step is counted, so the refresh comes after 10 s'
    // worth of single-frame steps, not after 10 s.
    count += world().clock().deltaTime();
    // At a steady 60 frames per second and an interval of 25, each pass adds 1/60 s, so a refresh
    // takes about 600 passes, or 250 s. The refresh clears count itself, and only if it finds the
    // own car's tank.
    if (count > kSegundosGasolina) AtualizarGasolinaCarroUI();
}

// Only seats 1 to 3 have points; any other number, 0 included, gives null, which callers take as
// nowhere to go.
engine::GameObject* GameController::PontoCarona(bool dentro) const {
    switch (carona.numCarona) {
    case 1: return (dentro ? carona.posPlayerCaronaDentro1 : carona.posPlayerCaronaFora1).get();
    case 2: return (dentro ? carona.posPlayerCaronaDentro2 : carona.posPlayerCaronaFora2).get();
    case 3: return (dentro ? carona.posPlayerCaronaDentro3 : carona.posPlayerCaronaFora3).get();
    default: return nullptr;
    }
}

// Moves position only, by 0.02 a frame at the default vel of 1.2 and 60 frames per second. The
// target is read anew each frame, so it may move with the car. Arriving clears no flag: the
// character is held at the point until a later boarding or leaving step does.
void GameController::AndarAteBanco() {
    engine::GameObject* personagem = playerComponentes.player.get();
    if (!personagem) return;
    const float passo = vel * world().clock().deltaTime();
    auto andar = [&](const engine::GameObject* alvo) {
        if (!alvo) return;
        engine::Transform& t = personagem->transform();
        t.setPosition(engine::moveTowards(t.position(), alvo->transform().position(), passo));
    };
    if (entrando) andar(posPlayerDentro.get());
    if (saindo) andar(posPlayer.get());
    if (entrandoCarona) andar(PontoCarona(true));
    if (saindoCarona) andar(PontoCarona(false));
}

}  // namespace game
