/*
 * Turns the own character's contacts with a seat trigger into an offer of that seat. The first
 * contact on foot runs Entrou, which leaves the car, the seat number and the passenger points in
 * the GameController for its walking code to use. A character that is not on foot only sets
 * pendente_, and onTriggerStay finishes the job later. The last exit, or hiding the seat, takes
 * the button away and, for a character on foot, gives the jump back.
 */
#include "game/Game/EntrarSairCarro.h"

#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/FuncaoCarroUI.h"
#include "game/Game/GameController.h"
#include "net/NetworkView.h"

namespace game {

namespace {

void Pular(bool pode) {
    GameController* gc = GameController::instance();
    if (!gc) return;
    // Walking into a seat leaves its trigger: the jump comes back once on foot again.
    const PersonagemController* proprio = PersonagemController::instance();
    if (pode && proprio && proprio->valorCharacter != 0) return;
    engine::setActiveIfAny(gc->playerComponentes.bntJump, pode);
    if (auto* andar = gc->playerComponentes.playerCharacter.get()) andar->podePular = pode;
}

}  // namespace

void EntrarSairCarro::start() {
    GameController* gc = GameController::instance();
    if (!gc) return;
    if (gc->auxCarro.bntEntrarCarro) bntEntrar = gc->auxCarro.bntEntrarCarro->gameObject();
    if (gc->auxCarro.bntEntrarCarroCarona) bntEntrarCarona = gc->auxCarro.bntEntrarCarroCarona->gameObject();
}

bool EntrarSairCarro::PersonagemProprio(const engine::Collider& other) {
    if (!other.gameObject().compareTag(PersonagemController::kTagPlayer)) return false;
    const PersonagemController* proprio = PersonagemController::instance();
    // The tag alone also fits other players' characters; comparing root objects leaves just the
    // own one.
    return proprio && proprio->isMine && !proprio->personagemMenu &&
           &other.transform().root().gameObject() == &proprio->gameObject();
}

void EntrarSairCarro::MostrarBotao(bool mostrar) {
    engine::setActiveIfAny(bancoCarona ? bntEntrarCarona : bntEntrar, mostrar);
}

bool EntrarSairCarro::APe() {
    const PersonagemController* proprio = PersonagemController::instance();
    return !proprio || proprio->valorCharacter == 0;
}

// A character walking out of one car may cross another car's seat: that seat
// must not take over the car and seat it is leaving.
void EntrarSairCarro::onTriggerEnter(engine::Collider& other) {
    // The count moves only for the own character. Its first collider sees 0 and goes on; the
    // second sees 1 and stops here, so Entrou does not run twice for one visit.
    if (!PersonagemProprio(other) || contatos_++ > 0) return;
    if (APe())
        Entrou();
    else
        pendente_ = true;
}

void EntrarSairCarro::onTriggerStay(engine::Collider& other) {
    if (!PersonagemProprio(other) || !APe()) return;
    if (pendente_) {
        pendente_ = false;
        Entrou();
    }
    MostrarBotao(true);
    Pular(false);
}

void EntrarSairCarro::onTriggerExit(engine::Collider& other) {
    if (!PersonagemProprio(other) || contatos_ == 0) return;
    if (--contatos_ > 0) return;
    pendente_ = false;
    MostrarBotao(false);
    Pular(true);
}

// A seat that hides (taken, or the driver gone) takes its button with it.
void EntrarSairCarro::onDisable() {
    // A disabled seat resets its own count rather than wait for an exit. At 0 it offered nothing
    // and must not touch buttons that another seat may be showing.
    if (contatos_ == 0) return;
    contatos_ = 0;
    pendente_ = false;
    MostrarBotao(false);
    Pular(true);
}

void EntrarSairCarro::Entrou() {
    GameController* gc = GameController::instance();
    if (!gc) return;
    engine::GameObject& raiz = transform().root().gameObject();
    const auto* view = raiz.getComponent<net::NetworkView>();
    const std::int32_t idCarro = view ? view->viewId() : net::NetworkView::kLocalView;
    Carro* carro = raiz.getComponent<Carro>();
    // Written for both kinds of seat, since SetParentCarroCarona later sends this id.
    gc->idNetworkViewCarro = idCarro;
    if (bancoCarona) {
        gc->carona.carro = carro;
    } else {
        if (FuncaoCarroUI* painel = FuncaoCarroUI::instance()) painel->AtivarOpDisponiveis();
        // An open driver's door keeps the driver out.
        const Carro* proprio = Carro::Instance();
        if (gc->auxCarro.bntEntrarCarro) gc->auxCarro.bntEntrarCarro->interactable = !(proprio && proprio->portas.portaFL);
    }
    Carona& carona = gc->carona;
    if (numCarona == 0) {
        carona.numCarona = 0;
        return;
    }
    // A root without a Carro or a seat number outside 1 to 3 leaves the earlier passenger seat in
    // place.
    if (!carro || numCarona < 0 || numCarona > 3) return;
    const Player& pontos = carro->player;
    switch (numCarona) {
    case 1:
        carona.posPlayerCaronaFora1 = pontos.posPlayerCaronaFora1;
        carona.posPlayerCaronaDentro1 = pontos.posPlayerCaronaDentro1;
        break;
    case 2:
        carona.posPlayerCaronaFora2 = pontos.posPlayerCaronaFora2;
        carona.posPlayerCaronaDentro2 = pontos.posPlayerCaronaDentro2;
        break;
    default:
        carona.posPlayerCaronaFora3 = pontos.posPlayerCaronaFora3;
        carona.posPlayerCaronaDentro3 = pontos.posPlayerCaronaDentro3;
        break;
    }
    // Set after the points, because PontoCarona picks the pair to walk between by this number.
    carona.numCarona = numCarona;
}

}  // namespace game
