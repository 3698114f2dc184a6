// PersonagemController: the operations that send its seat and ride calls, and the
// remote entries that the character's replication table registers; the table has
// checked the sender's right to name the character (and its car) before they run.

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Car/OcupantesCarona.h"
#include "game/Character/PersonagemController.h"
#include "game/Character/PersonagemReplicacao.h"
#include "game/Game/GameController.h"
#include "game/Tags.h"
#include "net/NetworkClient.h"

namespace game {

using std::int32_t;

void PersonagemController::RegistrarChamadasRemotas() {
    // Each row of the table ties a wire name to one of the remote entries below. A character with
    // no network view registers none of them.
    if (netView) replicacao::Registrar(*netView, *this, chamadas::kTabelaPersonagem);
}

// Looking up what a call names -----------------------------------------------------

PersonagemController* PersonagemController::PersonagemDaView(int32_t idPersonagem) const {
    // The lookup gives null when there is no network client, when no view has this id, or when the
    // view's object carries no PersonagemController. The remote entries treat null as nothing to
    // do, since a buffered call can name an object that has already gone.
    const auto* client = world().service<net::NetworkClient>();
    net::NetworkView* view = client ? client->findView(idPersonagem) : nullptr;
    return view ? view->gameObject().getComponent<PersonagemController>() : nullptr;
}

Carro* PersonagemController::CarroDaView(int32_t idCarro) const {
    const auto* client = world().service<net::NetworkClient>();
    net::NetworkView* view = client ? client->findView(idCarro) : nullptr;
    return view ? view->gameObject().getComponent<Carro>() : nullptr;
}

void PersonagemController::SentarNoChassi(Carro& carro, const Objeto* assento) {
    // With no seat point the pose is left alone, yet the character is still hung under the chassis
    // and its sync still goes off.
    if (assento && *assento) {
        transform().setPosition((*assento)->transform().position());
        transform().setRotation((*assento)->transform().rotation());
    }
    PendurarNoChassi(carro);
    if (transformView) transformView->setEnabled(false);
}

void PersonagemController::PendurarNoChassi(Carro& carro) {
    if (carro.chassiCarro) transform().setParent(&carro.chassiCarro->transform());
}

void PersonagemController::Soltar() { transform().setParent(nullptr); }

// Operations of the own character ------------------------------------------------

void PersonagemController::DesativarAtivarCharacter(int32_t value) {
    if (!Proprio()) return;
    // Stored here as well as in the remote entry, so onTriggerEnter reads the new state without
    // depending on when the call is run. 0 means on foot; any other value means switched off.
    valorCharacter = value;
    replicacao::Enviar(netView.get(), chamadas::kDesativarAtivarCharacter, value, viewId());
    // Back on foot beside a car: the ride on it is offered again.
    if (value == 0 && contatosCarroOther_ > 0) MostrarBotaoSerCarona(carroOther_);
}

// True lets the character go, false seats it in the own car. Letting go needs no car, so that call
// is sent before the car is looked up.
void PersonagemController::SetAndRemoveParentCarro(bool value) {
    if (!Proprio()) return;
    if (value) {
        replicacao::Enviar(netView.get(), chamadas::kRemoveParentCarro, viewId());
        return;
    }
    Carro* carro = Carro::Instance();
    if (!carro || !carro->netView) return;
    // 0 marks the seated rig and AtivarTransformView sends 1 for the way back. The receiving side
    // changes attRig and dentroCarro only when it gets the value it expects.
    attRig = 0;
    replicacao::Enviar(netView.get(), chamadas::kSetParentCarro, viewId(), carro->netView->viewId(), attRig);
}

void PersonagemController::SetParentCarroCarona() {
    if (!Proprio()) return;
    // An empty id means there is no game controller, and then nothing is sent.
    if (std::optional<int32_t> idCarro = IdNetworkViewCarroDoControlador())
        replicacao::Enviar(netView.get(), chamadas::kSetParentCarroCarona, viewId(), *idCarro);
}

void PersonagemController::AtivarTransformView() {
    if (!Proprio()) return;
    attRig = 1;
    replicacao::Enviar(netView.get(), chamadas::kAtivarTransformView, viewId(), attRig);
}

void PersonagemController::SetIKCarro() {
    if (!Proprio()) return;
    Carro* carro = Carro::Instance();
    if (!carro || !carro->netView) return;
    replicacao::Enviar(netView.get(), chamadas::kSetIKCarro, viewId(), carro->netView->viewId());
}

void PersonagemController::SetCaronaCarro(int32_t value, int32_t idNetworkViewCarro) {
    if (!Proprio()) return;
    // 0 gets on the car and any other value gets off. Getting off names only the character, so the
    // car id is ignored there.
    if (value == 0)
        replicacao::Enviar(netView.get(), chamadas::kSetCaronaCarro, viewId(), idNetworkViewCarro);
    else
        replicacao::Enviar(netView.get(), chamadas::kRemoveCaronaCarro, viewId());
}

std::optional<int32_t> PersonagemController::IdNetworkViewCarroDoControlador() const {
    const GameController* controlador = GameController::instance();
    return controlador ? std::optional<int32_t>(controlador->idNetworkViewCarro) : std::nullopt;
}

// Remote entries -----------------------------------------------------------------

void PersonagemController::DesativarAtivarCharacterNetWork(int32_t value, int32_t idPersonagem) {
    PersonagemController* c = PersonagemDaView(idPersonagem);
    if (!c) return;
    c->valorCharacter = value;
    // The switch is inverted: value 0 gives true and turns the collider, locomotion and controller
    // on, while value 1 gives false and turns all three off. Everything is set on the looked-up
    // character, c, not on this.
    c->result_AtiDesatiCharacter = value == 0;
    auto mostrar = [](const ObjetoPersonagem& o, bool show) {
        if (o) o->setActive(show);
    };
    // The owner never sees its own name tag.
    if (!c->result_AtiDesatiCharacter) mostrar(c->canvasNomePlayer, false);
    else if (!c->isMine) mostrar(c->canvasNomePlayer, true);
    if (c->personagem.boxColliderPlayer) c->personagem.boxColliderPlayer->setEnabled(c->result_AtiDesatiCharacter);
    if (c->personagem.playerCharacter) c->personagem.playerCharacter->setEnabled(c->result_AtiDesatiCharacter);
    if (c->personagem.playerCharacterController)
        c->personagem.playerCharacterController->setEnabled(c->result_AtiDesatiCharacter);
}

void PersonagemController::SetParentCarroNetWork(int32_t idPersonagem, int32_t idCarro, int32_t attRigValor) {
    PersonagemController* c = PersonagemDaView(idPersonagem);
    Carro* carro = CarroDaView(idCarro);
    if (!c || !carro) return;
    c->SentarNoChassi(*carro, &carro->player.posPlayerMotoristaDentro);
    // Another value still seats the character and stamps the rig request, but leaves attRig and
    // dentroCarro as they were.
    if (attRigValor == 0) {
        c->attRig = 0;
        c->dentroCarro = true;
    }
    c->setRig = true;
    // The frame is stamped along with the flag. AtivarTransformViewNetWork writes the same pair,
    // so the later of the two calls decides the frame that is kept.
    c->frameSetRig_ = world().clock().frameCount();
}

void PersonagemController::RemoveParentCarroNetWork(int32_t idPersonagem) {
    // This only unhooks the transform. The sync that SentarNoChassi switched off stays off, and
    // dentroCarro stays set, until AtivarTransformViewNetWork runs.
    if (PersonagemController* c = PersonagemDaView(idPersonagem)) c->Soltar();
}

void PersonagemController::SetParentCarroCaronaNetWork(int32_t idPersonagem, int32_t idCarro) {
    PersonagemController* c = PersonagemDaView(idPersonagem);
    Carro* carro = CarroDaView(idCarro);
    if (!c || !carro || !c->netView) return;
    const auto* ocupantes = carro->gameObject().getComponent<OcupantesCarona>();
    const Objeto* assento = nullptr;
    // The call carries no seat number, so the seat is found by its occupant: if the character's
    // owner is actor 7 and seat 2 holds actor 7, the inside point of seat 2 is used. With no match
    // assento stays null and the character is hung where it stands.
    for (std::int32_t banco = 1; ocupantes && banco <= 3; ++banco)
        if (ocupantes->Ocupante(banco) == c->netView->ownerActor()) assento = carro->PontoCarona(banco, true);
    c->SentarNoChassi(*carro, assento);
}

void PersonagemController::AtivarTransformViewNetWork(int32_t idPersonagem, int32_t attRigValor) {
    PersonagemController* c = PersonagemDaView(idPersonagem);
    if (!c) return;
    if (attRigValor == 1) {
        c->attRig = 1;
        c->dentroCarro = false;
    }
    c->setRig = true;
    c->frameSetRig_ = world().clock().frameCount();
    // Undoes the switch-off made on sitting down, whatever rig value came with the call.
    if (c->transformView) c->transformView->setEnabled(true);
}

void PersonagemController::SetIKCarroNetWork(int32_t idPersonagem, int32_t idCarro) {
    PersonagemController* c = PersonagemDaView(idPersonagem);
    Carro* carro = CarroDaView(idCarro);
    if (!c || !carro) return;
    const IKPersonagem& de = c->ik;
    const IK& para = carro->ik;
    const std::pair<const ObjetoPersonagem*, const Objeto*> pares[] = {
        {&de.HandIKL, &para.HandIKL}, {&de.HandPoleL, &para.HandPoleL}, {&de.HandIKR, &para.HandIKR},
        {&de.HandPoleR, &para.HandPoleR}, {&de.LegIKL, &para.LegIKL}, {&de.LegPoleL, &para.LegPoleL},
        {&de.LegIKR, &para.LegIKR}, {&de.LegPoleR, &para.LegPoleR}};
    for (const auto& [alvo, ponto] : pares) {
        // A pair lacking either end is skipped, so the remaining hands and feet are still bound.
        if (!*alvo || !*ponto) continue;
        engine::Transform& t = (*alvo)->transform();
        // Parenting without keeping the world pose and then zeroing the local one puts the target
        // exactly on the car's point, which it follows from then on. It now hangs in the car's
        // hierarchy, so RecolherIK has to fetch it before the car is destroyed.
        t.setParent(&(*ponto)->transform(), false);
        t.setLocalPosition({});
        t.setLocalRotation({});
    }
}

namespace {

bool Abaixo(const engine::Transform& t, const engine::Transform& raiz) {
    // The walk starts at the parent, so a transform does not count as below itself.
    for (const engine::Transform* p = t.parent(); p; p = p->parent())
        if (p == &raiz) return true;
    return false;
}

}  // namespace

void PersonagemController::RecolherIK(const engine::Transform& carro) {
    if (!playerIKs) return;
    for (const ObjetoPersonagem* alvo : {&ik.HandIKL, &ik.HandPoleL, &ik.HandIKR, &ik.HandPoleR, &ik.LegIKL,
                                         &ik.LegPoleL, &ik.LegIKR, &ik.LegPoleR}) {
        // Targets bound to another car, or already back under the character, keep their place.
        if (!*alvo || !Abaixo((*alvo)->transform(), carro)) continue;
        engine::Transform& t = (*alvo)->transform();
        t.setParent(&playerIKs->transform(), false);
        t.setLocalPosition({});
        t.setLocalRotation({});
    }
}

void PersonagemController::SetCaronaCarroNetWork(int32_t idPersonagem, int32_t idCarro) {
    PersonagemController* c = PersonagemDaView(idPersonagem);
    Carro* carro = CarroDaView(idCarro);
    if (!c || !carro) return;
    c->PendurarNoChassi(*carro);
    // Only the controller goes off here; valorCharacter, the collider, the locomotion component
    // and the sync are untouched, unlike when seated.
    if (c->personagem.playerCharacterController) c->personagem.playerCharacterController->setEnabled(false);
}

void PersonagemController::RemoveCaronaCarroNetWork(int32_t idPersonagem) {
    PersonagemController* c = PersonagemDaView(idPersonagem);
    if (!c) return;
    c->Soltar();
    // Getting on to ride standing leaves the sync alone, so this matters for a character whose
    // sync an earlier seat had switched off.
    if (c->transformView) c->transformView->setEnabled(true);
    if (c->personagem.playerCharacterController) c->personagem.playerCharacterController->setEnabled(true);
}

// Riding standing on another player's car ----------------------------------------

void PersonagemController::onTriggerEnter(engine::Collider& other) {
    if (!Proprio() || !other.gameObject().compareTag(tags::kColisorCarroOther)) return;
    // Contacts are counted even while seated, so DesativarAtivarCharacter can offer the ride once
    // the character is back on foot.
    ++contatosCarroOther_;
    // The collider may sit deep inside the car, so the view is taken from the root of its
    // hierarchy. The latest contact decides which car is named.
    auto* view = other.transform().root().gameObject().getComponent<net::NetworkView>();
    carroOther_ = view ? std::optional<int32_t>(view->viewId()) : std::nullopt;
    // A character in a seat touches its car too: riding on it is offered only on foot.
    if (valorCharacter == 0) MostrarBotaoSerCarona(carroOther_);
}

void PersonagemController::onTriggerExit(engine::Collider& other) {
    // The zero check keeps an exit without a counted enter from driving the count negative.
    if (!Proprio() || !other.gameObject().compareTag(tags::kColisorCarroOther) || contatosCarroOther_ == 0) return;
    // Touching two colliders counts 0, 1, 2; leaving one gives 1 and keeps the button, and leaving
    // the second gives 0 and withdraws it.
    if (--contatosCarroOther_ == 0) MostrarBotaoSerCarona(std::nullopt);
}

void PersonagemController::MostrarBotaoSerCarona(std::optional<int32_t> idNetworkViewCarro) {
    if (GameController* controlador = GameController::instance()) controlador->MostrarBotaoSerCarona(idNetworkViewCarro);
}

}  // namespace game
