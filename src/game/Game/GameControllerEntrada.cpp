/*
 * Switches the screen, the cameras and the character between walking and driving. Getting in runs
 * EntrarCarro, SetEntrar and DentroCarro; getting out runs SairCarro, SetSair and ForaCarro. Each
 * way freezes the car's body in its first stage and lets it go in its last, and in between
 * entrando or saindo has the controller walk the character between the points outside and inside
 * the car. The character's and the car's camera objects take turns as each other's parent.
 */
#include "engine/Animator.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/GameController.h"
#include "game/Menu/CameraPrint.h"
#include "game/Persistence/SaveController.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"

// The driver's way into the own car and out again: the buttons start each way, the
// character's animation events move it along.

namespace game {

namespace {

// Animator switch, true for the way in and false for the way out; it must match the animator's
// parameter.
constexpr const char* kAnimEntrarCarro = "EntrarCarro";
constexpr double kTempoResetTransform = 0.1;

void MostrarBotao(const BotaoHud& botao, bool mostrar) {
    if (botao) botao->gameObject().setActive(mostrar);
}

// Under `pai` at its origin, or back at the top of the scene.
void Pendurar(const ObjetoHud& objeto, const ObjetoHud& pai) {
    if (!objeto) return;
    engine::Transform& t = objeto->transform();
    // An empty parent reference counts as the top of the scene, also when the intended parent is
    // simply missing.
    if (!pai) {
        t.setParent(nullptr);
        return;
    }
    t.setParent(&pai->transform(), false);
    t.setLocalPosition({});
}

// If the character or the point is missing, nothing moves and the character stays where it is.
void Colocar(const ObjetoHud& personagem, const ObjetoHud& ponto, bool girar = true) {
    if (!personagem || !ponto) return;
    engine::Transform& t = personagem->transform();
    t.setPosition(ponto->transform().position());
    if (girar) t.setRotation(ponto->transform().rotation());
}

template <class F>
void NoPersonagem(F f) {
    if (PersonagemController* personagem = PersonagemController::instance()) f(*personagem);
}

}  // namespace

// Without an own car the last points stay. SetIKCarro and RemoveIKCarro call this again so that
// the points follow a change of own car.
void GameController::PontosDoCarroProprio() {
    Carro* proprio = Carro::Instance();
    if (!proprio) return;
    carro = proprio->gameObject();
    posPlayer = proprio->player.posPlayerMotoristaFora;
    posPlayerDentro = proprio->player.posPlayerMotoristaDentro;
}

void GameController::EntrarCarro() {
    Carro* proprio = Carro::Instance();
    if (!proprio) return;
    // 1
    MostrarBotao(auxCarro.bntEntrarCarro, false);
    NoPersonagem([](PersonagemController& p) { p.PlayerEntrarSairEmotes(); });
    engine::setActiveIfAny(botaoSairCarro, true);
    engine::setActiveIfAny(botaoSairCarona, false);
    // 2
    if (playerComponentes.numCamera == 3) MostrarCorpoPersonagem(true);
    // 3
    proprio->AtivarDesativarIsKinematick(false, idNetworkViewCarro);
    // 4
    engine::setActiveIfAny(velocidadeCarro, true);
    engine::setActiveIfAny(marchaCarro, true);
    Pendurar(musica, proprio->chassiCarro);
    // 5
    engine::setActiveIfAny(playerComponentes.gamePadPlayer, false);
    engine::setActiveIfAny(playerComponentes.VisaoCam01, false);
    engine::setActiveIfAny(playerComponentes.VisaoCam02, false);
    engine::setActiveIfAny(playerComponentes.VisaoCam03, false);
    // Has to come first: after an earlier ride the car camera hangs under the character camera,
    // and switching that one off would take the car camera with it. Detaching also keeps the two
    // from becoming parents of each other when the character camera is hung here below.
    Pendurar(cameraCarro, nullptr);
    engine::setActiveIfAny(cameraCarro, true);
    engine::setActiveIfAny(playerComponentes.cameraPersonagem, false);
    Pendurar(playerComponentes.cameraPersonagem, cameraCarro);
    if (camVeiculo) camVeiculo->mode = vehicle::VehicleCamera::Mode::ThirdPerson;
    // 6
    proprio->MostrarCabeca();
    proprio->SetTargetCamera();
    if (auto* controlador = proprio->carro.controladorVeiculo.get())
        vehicle::VehicleSceneManager::of(world()).registerPlayerVehicle(*controlador);
    // 7
    engine::setActiveIfAny(canvasCarro, true);
    if (CameraPrint* print = CameraPrint::Instance()) print->DesativarBotoesAoEntrarNoCarro();
    // 8
    if (playerComponentes.AnimPlayer) playerComponentes.AnimPlayer->setBool(kAnimEntrarCarro, true);
    engine::setActiveIfAny(playerComponentes.canvasPlayer, false);
    NoPersonagem([](PersonagemController& p) { p.DesativarAtivarCharacter(1); });
    // 9
    Colocar(playerComponentes.player, posPlayer);
    // 10
    SaveController* save = SaveController::Instance();
    // Without a save the setting counts as off. SairCarro turns the mirrors off whatever the
    // setting says.
    proprio->Retrovisor(save && save->GetRetrovisoresRealistas());
    engine::setActiveIfAny(auxCarro.infoCarro, true);
}

// Starts the walk to posPlayerDentro. saindo is cleared because both flags together would pull the
// character towards the inside and the outside point at once.
void GameController::SetEntrar() {
    playerComponentes.oculos = false;
    NoPersonagem([](PersonagemController& p) { p.BotarTirarOculos(false); });
    entrando = true;
    saindo = false;
}

void GameController::DentroCarro() {
    entrando = false;
    if (CameraPrint* print = CameraPrint::Instance()) print->AtivarBotoesAoEntrar();
    // false attaches the character to the car and true detaches it. It comes before the body is
    // let go, so that the car cannot roll off without its driver.
    NoPersonagem([](PersonagemController& p) { p.SetAndRemoveParentCarro(false); });
    Carro* proprio = Carro::Instance();
    if (proprio) proprio->AtivarDesativarIsKinematick(true, idNetworkViewCarro);
    dentroCarro = true;
    if (proprio) proprio->carro.playerDentroCarro = true;
    NoPersonagem([](PersonagemController& p) { p.bancoMotorista = true; });
    // Seated, the driver has the car: a hand-over timed from its start may have taken it meanwhile.
    if (auto* controlador = proprio ? proprio->carro.controladorVeiculo.get() : nullptr) controlador->canControl = true;
}

void GameController::SetIKCarro() {
    PontosDoCarroProprio();
    NoPersonagem([](PersonagemController& p) { p.SetIKCarro(); });
}

// Does nothing without an own car. playerDentroCarro and bancoMotorista drop here, at the start of
// the way out, while dentroCarro stays true until ForaCarro.
void GameController::SairCarro() {
    Carro* proprio = Carro::Instance();
    if (!proprio) return;
    // 1
    proprio->AtivarDesativarIsKinematick(false, idNetworkViewCarro);
    engine::setActiveIfAny(velocidadeCarro, false);
    engine::setActiveIfAny(marchaCarro, false);
    NoPersonagem([](PersonagemController& p) { p.AtivarTransformView(); });
    // 2
    engine::setActiveIfAny(bntEntrarOficina, false);
    engine::setActiveIfAny(bntEntrarOficinaCarretinha, false);
    engine::setActiveIfAny(bntEntrarPosto, false);
    engine::setActiveIfAny(canvasCarro, false);
    // Control is taken away before the climb out begins; DentroCarro gives it back.
    if (auto* controlador = proprio->carro.controladorVeiculo.get()) controlador->canControl = false;
    // 3
    if (playerComponentes.AnimPlayer) playerComponentes.AnimPlayer->setBool(kAnimEntrarCarro, false);
    NoPersonagem([](PersonagemController& p) { p.SetAndRemoveParentCarro(true); });
    Colocar(playerComponentes.player, posPlayerDentro);
    // 4
    proprio->MostrarCabeca();
    proprio->carro.playerDentroCarro = false;
    proprio->Retrovisor(false);
    engine::setActiveIfAny(auxCarro.infoCarro, false);
    NoPersonagem([](PersonagemController& p) { p.bancoMotorista = false; });
}

void GameController::SetSair() {
    entrando = false;
    saindo = true;
}

void GameController::ForaCarro() {
    Carro* proprio = Carro::Instance();
    // 1
    Pendurar(playerComponentes.cameraPersonagem, nullptr);
    // The exchange of EntrarCarro with the roles swapped: the character camera has just left its
    // place under the car camera, so switching that one off no longer hides it.
    engine::setActiveIfAny(playerComponentes.cameraPersonagem, true);
    engine::setActiveIfAny(cameraCarro, false);
    Pendurar(cameraCarro, playerComponentes.cameraPersonagem);
    // 2
    if (proprio) engine::setActiveIfAny(proprio->portas.colPortaFL, false);
    // 3
    saindo = false;
    engine::setActiveIfAny(playerComponentes.canvasPlayer, true);
    engine::setActiveIfAny(playerComponentes.gamePadPlayer, true);
    // EntrarCarro switched the views off but left numCamera alone, so it still tells which view to
    // bring back.
    MostrarCameraPersonagem(playerComponentes.numCamera);
    // 4
    Colocar(playerComponentes.player, posPlayer);
    // The character is switched back only once the walk has stopped and it stands at the outside
    // point; the car's body is let go after that.
    NoPersonagem([](PersonagemController& p) { p.DesativarAtivarCharacter(0); });
    if (proprio) proprio->AtivarDesativarIsKinematick(true, idNetworkViewCarro);
    // 5
    invoke("resettransform", kTempoResetTransform, [this] { resettransform(); });
    // 6
    dentroCarro = false;
}

// Sets the turn once more 0.1 s after ForaCarro, from the point as it then stands. The position is
// left alone, since the player may already be walking.
void GameController::resettransform() {
    if (playerComponentes.player && posPlayer)
        playerComponentes.player->transform().setRotation(posPlayer->transform().rotation());
}

// Brings the eight IK targets that start() took from the character back under playerIKs, with zero
// offset and default rotation, wherever they hang now. Empty ones are skipped, and without
// playerIKs none moves, though the driver points are still refreshed.
void GameController::RemoveIKCarro() {
    PontosDoCarroProprio();
    PersonagemController* personagem = PersonagemController::instance();
    if (!personagem || !personagem->playerIKs) return;
    engine::Transform& raiz = personagem->playerIKs->transform();
    for (const ObjetoHud* alvo : {&ik.HandIKL, &ik.HandPoleL, &ik.HandIKR, &ik.HandPoleR, &ik.LegIKL, &ik.LegPoleL,
                                  &ik.LegIKR, &ik.LegPoleR}) {
        if (!*alvo) continue;
        engine::Transform& t = (*alvo)->transform();
        t.setParent(&raiz, false);
        t.setLocalPosition({});
        t.setLocalRotation({});
    }
}

}  // namespace game
