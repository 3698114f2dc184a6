#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Character/PersonagemWire.h"
#include "game/Game/GameController.h"
#include "game/Tags.h"
#include "net/NetworkClient.h"

namespace game {

using std::int32_t;

void PersonagemController::RegistrarChamadasRemotas() {
    if (!netView) return;
    net::NetworkView& v = *netView;
    v.on<int32_t, int32_t>(wire::kTrocarSkinPersonagemNetwork,
                           [this](int32_t s, int32_t r) { TrocarSkinPersonagemNetwork(s, r); });
    v.on<int32_t, int32_t>(wire::kTrocarRoupaPersonagemNetwork,
                           [this](int32_t s, int32_t r) { TrocarRoupaPersonagemNetwork(s, r); });
    v.on<int32_t, int32_t>(wire::kDesativarAtivarCharacterNetWork,
                           [this](int32_t value, int32_t p) { DesativarAtivarCharacterNetWork(value, p); });
    v.on<int32_t, int32_t, int32_t>(wire::kSetParentCarroNetWork, [this](int32_t p, int32_t c, int32_t a) {
        SetParentCarroNetWork(p, c, a);
    });
    v.on<int32_t>(wire::kRemoveParentCarroNetWork, [this](int32_t p) { RemoveParentCarroNetWork(p); });
    v.on<int32_t, int32_t>(wire::kSetParentCarroCaronaNetWork,
                           [this](int32_t p, int32_t c) { SetParentCarroCaronaNetWork(p, c); });
    v.on<int32_t, int32_t>(wire::kAtivarTransformViewNetWork,
                           [this](int32_t p, int32_t a) { AtivarTransformViewNetWork(p, a); });
    v.on<int32_t, int32_t>(wire::kSetIKCarroNetWork, [this](int32_t p, int32_t c) { SetIKCarroNetWork(p, c); });
    v.on<bool>(wire::kPlayerDanceOnOFNetwork, [this](bool value) { PlayerDanceOnOFNetwork(value); });
    v.on<float>(wire::kPlayerMudarDancaNetwork, [this](float index) { PlayerMudarDancaNetwork(index); });
    v.on<bool>(wire::kBotarTirarOculosNetwork, [this](bool value) { BotarTirarOculosNetwork(value); });
    v.on<int32_t, int32_t>(wire::kSetCaronaCarroNetWork,
                           [this](int32_t p, int32_t c) { SetCaronaCarroNetWork(p, c); });
    v.on<int32_t>(wire::kRemoveCaronaCarroNetWork, [this](int32_t p) { RemoveCaronaCarroNetWork(p); });
}

// Looking up what a call names -----------------------------------------------------

PersonagemController* PersonagemController::PersonagemDaChamada(int32_t idPersonagem, const char* metodo) const {
    const auto* client = world().service<net::NetworkClient>();
    net::NetworkView* view = client ? client->findView(idPersonagem) : nullptr;
    if (!view) return nullptr;
    if (!netView || view->ownerActor() != netView->currentSender()) {
        world().log().warning(std::string(metodo) + " dropped: character view " + std::to_string(idPersonagem) +
                              " is not the sender's");
        return nullptr;
    }
    return view->gameObject().getComponent<PersonagemController>();
}

Carro* PersonagemController::CarroDaView(int32_t idCarro) const {
    const auto* client = world().service<net::NetworkClient>();
    net::NetworkView* view = client ? client->findView(idCarro) : nullptr;
    return view ? view->gameObject().getComponent<Carro>() : nullptr;
}

void PersonagemController::PendurarNoChassi(Carro& carro) {
    if (carro.chassiCarro) transform().setParent(&carro.chassiCarro->transform());
    if (transformView) transformView->setEnabled(false);
}

void PersonagemController::Soltar() { transform().setParent(nullptr); }

// Operations of the own character ------------------------------------------------

void PersonagemController::DesativarAtivarCharacter(int32_t value) {
    if (!Proprio()) return;
    valorCharacter = value;
    Enviar(wire::kDesativarAtivarCharacterNetWork, value, viewId());
}

void PersonagemController::SetAndRemoveParentCarro(bool value) {
    if (!Proprio()) return;
    if (value) {
        Enviar(wire::kRemoveParentCarroNetWork, viewId());
        return;
    }
    Carro* carro = Carro::Instance();
    if (!carro || !carro->netView) return;
    attRig = 0;
    Enviar(wire::kSetParentCarroNetWork, viewId(), carro->netView->viewId(), attRig);
}

void PersonagemController::SetParentCarroCarona() {
    if (!Proprio()) return;
    if (std::optional<int32_t> idCarro = IdNetworkViewCarroDoControlador())
        Enviar(wire::kSetParentCarroCaronaNetWork, viewId(), *idCarro);
}

void PersonagemController::AtivarTransformView() {
    if (!Proprio()) return;
    attRig = 1;
    Enviar(wire::kAtivarTransformViewNetWork, viewId(), attRig);
}

void PersonagemController::SetIKCarro() {
    if (!Proprio()) return;
    Carro* carro = Carro::Instance();
    if (!carro || !carro->netView) return;
    Enviar(wire::kSetIKCarroNetWork, viewId(), carro->netView->viewId());
}

void PersonagemController::SetCaronaCarro(int32_t value, int32_t idNetworkViewCarro) {
    if (!Proprio()) return;
    if (value == 0)
        Enviar(wire::kSetCaronaCarroNetWork, viewId(), idNetworkViewCarro);
    else
        Enviar(wire::kRemoveCaronaCarroNetWork, viewId());
}

std::optional<int32_t> PersonagemController::IdNetworkViewCarroDoControlador() const {
    const GameController* controlador = GameController::instance();
    return controlador ? std::optional<int32_t>(controlador->idNetworkViewCarro) : std::nullopt;
}

// Remote entries -----------------------------------------------------------------

void PersonagemController::DesativarAtivarCharacterNetWork(int32_t value, int32_t idPersonagem) {
    PersonagemController* c = PersonagemDaChamada(idPersonagem, wire::kDesativarAtivarCharacterNetWork);
    if (!c) return;
    c->valorCharacter = value;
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
    PersonagemController* c = PersonagemDaChamada(idPersonagem, wire::kSetParentCarroNetWork);
    Carro* carro = CarroDaView(idCarro);
    if (!c || !carro) return;
    c->PendurarNoChassi(*carro);
    if (attRigValor == 0) {
        c->attRig = 0;
        c->dentroCarro = true;
    }
    c->setRig = true;
    c->frameSetRig_ = world().clock().frameCount();
}

void PersonagemController::RemoveParentCarroNetWork(int32_t idPersonagem) {
    if (PersonagemController* c = PersonagemDaChamada(idPersonagem, wire::kRemoveParentCarroNetWork)) c->Soltar();
}

void PersonagemController::SetParentCarroCaronaNetWork(int32_t idPersonagem, int32_t idCarro) {
    PersonagemController* c = PersonagemDaChamada(idPersonagem, wire::kSetParentCarroCaronaNetWork);
    Carro* carro = CarroDaView(idCarro);
    if (c && carro) c->PendurarNoChassi(*carro);
}

void PersonagemController::AtivarTransformViewNetWork(int32_t idPersonagem, int32_t attRigValor) {
    PersonagemController* c = PersonagemDaChamada(idPersonagem, wire::kAtivarTransformViewNetWork);
    if (!c) return;
    if (attRigValor == 1) {
        c->attRig = 1;
        c->dentroCarro = false;
    }
    c->setRig = true;
    c->frameSetRig_ = world().clock().frameCount();
    if (c->transformView) c->transformView->setEnabled(true);
}

void PersonagemController::SetIKCarroNetWork(int32_t idPersonagem, int32_t idCarro) {
    PersonagemController* c = PersonagemDaChamada(idPersonagem, wire::kSetIKCarroNetWork);
    Carro* carro = CarroDaView(idCarro);
    if (!c || !carro) return;
    const IKPersonagem& de = c->ik;
    const IK& para = carro->ik;
    const std::pair<const ObjetoPersonagem*, const Objeto*> pares[] = {
        {&de.HandIKL, &para.HandIKL}, {&de.HandPoleL, &para.HandPoleL}, {&de.HandIKR, &para.HandIKR},
        {&de.HandPoleR, &para.HandPoleR}, {&de.LegIKL, &para.LegIKL}, {&de.LegPoleL, &para.LegPoleL},
        {&de.LegIKR, &para.LegIKR}, {&de.LegPoleR, &para.LegPoleR}};
    for (const auto& [alvo, ponto] : pares) {
        if (!*alvo || !*ponto) continue;
        engine::Transform& t = (*alvo)->transform();
        t.setParent(&(*ponto)->transform(), false);
        t.setLocalPosition({});
        t.setLocalRotation({});
    }
}

void PersonagemController::SetCaronaCarroNetWork(int32_t idPersonagem, int32_t idCarro) {
    PersonagemController* c = PersonagemDaChamada(idPersonagem, wire::kSetCaronaCarroNetWork);
    Carro* carro = CarroDaView(idCarro);
    if (!c || !carro) return;
    c->PendurarNoChassi(*carro);
    if (c->personagem.playerCharacterController) c->personagem.playerCharacterController->setEnabled(false);
}

void PersonagemController::RemoveCaronaCarroNetWork(int32_t idPersonagem) {
    PersonagemController* c = PersonagemDaChamada(idPersonagem, wire::kRemoveCaronaCarroNetWork);
    if (!c) return;
    c->Soltar();
    if (c->transformView) c->transformView->setEnabled(true);
    if (c->personagem.playerCharacterController) c->personagem.playerCharacterController->setEnabled(true);
}

// Riding standing on another player's car ----------------------------------------

void PersonagemController::onTriggerEnter(engine::Collider& other) {
    if (!Proprio() || !other.gameObject().compareTag(tags::kColisorCarroOther)) return;
    ++contatosCarroOther_;
    auto* view = other.transform().root().gameObject().getComponent<net::NetworkView>();
    MostrarBotaoSerCarona(view ? std::optional<int32_t>(view->viewId()) : std::nullopt);
}

void PersonagemController::onTriggerExit(engine::Collider& other) {
    if (!Proprio() || !other.gameObject().compareTag(tags::kColisorCarroOther) || contatosCarroOther_ == 0) return;
    if (--contatosCarroOther_ == 0) MostrarBotaoSerCarona(std::nullopt);
}

void PersonagemController::MostrarBotaoSerCarona(std::optional<int32_t> idNetworkViewCarro) {
    if (GameController* controlador = GameController::instance()) controlador->MostrarBotaoSerCarona(idNetworkViewCarro);
}

}  // namespace game
