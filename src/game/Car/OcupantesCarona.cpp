#include "game/Car/OcupantesCarona.h"

#include <variant>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"

namespace game {

namespace {

bool Banco(std::int32_t numCarona) { return numCarona >= 1 && numCarona <= 3; }

// How far from a seat's outside point the claimant's character may stand, as this
// phone shows it: the trigger's reach plus how far a copy may trail its owner.
constexpr float kAlcanceBanco = 6;

// Whether `actor`'s character stands by seat n of `carro` on this phone.
bool JuntoDoBanco(const Carro& carro, std::int32_t numCarona, std::int32_t actor) {
    const Objeto* ponto = carro.PontoCarona(numCarona, false);
    if (!ponto || !*ponto) return false;
    const engine::Vector3 banco = (*ponto)->transform().position();
    for (const PersonagemController* p : carro.world().scenes().findObjectsOfType<PersonagemController>())
        if (p->netView && p->netView->ownerActor() == actor)
            return engine::Vector3::distance(p->transform().position(), banco) <= kAlcanceBanco;
    return false;
}

// Whether `actor` holds a seat of any car on this phone other than seat n of `carro`.
bool OcupaOutroBanco(engine::World& mundo, const OcupantesCarona& carro, std::int32_t numCarona,
                     std::int32_t actor) {
    for (const OcupantesCarona* o : mundo.scenes().findObjectsOfType<OcupantesCarona>())
        for (std::int32_t banco = 1; banco <= 3; ++banco)
            if (o->Ocupante(banco) == actor && (o != &carro || banco != numCarona)) return true;
    return false;
}

}  // namespace

std::int32_t OcupantesCarona::Ocupante(std::int32_t numCarona) const {
    return Banco(numCarona) ? ocupantes_[static_cast<std::size_t>(numCarona - 1)] : kLivre;
}

bool OcupantesCarona::OcupaAlgumBanco(std::int32_t actor) const {
    // Free seats hold kLivre, so without this test actor 0 would seem to be seated in any car with
    // an empty seat.
    if (actor == kLivre) return false;
    for (std::int32_t o : ocupantes_)
        if (o == actor) return true;
    return false;
}

void OcupantesCarona::Sentar(std::int32_t numCarona, std::int32_t actor) {
    // A seat number outside 1 to 3 is ignored, which keeps the index within the array.
    if (Banco(numCarona)) ocupantes_[static_cast<std::size_t>(numCarona - 1)] = actor;
}

void OcupantesCarona::Liberar(std::int32_t numCarona) { Sentar(numCarona, kLivre); }

bool OcupantesCarona::PodeMarcarBanco(const net::NetworkView& carro, std::int32_t remetente,
                                      std::span<const net::NetValue> args, bool aoVivo) {
    const auto* o = carro.gameObject().getComponent<OcupantesCarona>();
    if (!o || remetente == kLivre || args.size() < 2) return false;
    const auto* banco = std::get_if<std::int32_t>(&args[0]);
    const auto* livre = std::get_if<bool>(&args[1]);
    if (!banco || !livre || !Banco(*banco)) return false;
    const std::int32_t ocupante = o->Ocupante(*banco);
    if (*livre) return ocupante == remetente;
    const Carro* carroAlvo = carro.gameObject().getComponent<Carro>();
    return (ocupante == kLivre || ocupante == remetente) && carroAlvo &&
           (!aoVivo || JuntoDoBanco(*carroAlvo, *banco, remetente)) &&
           !OcupaOutroBanco(carro.world(), *o, *banco, remetente);
}

bool OcupantesCarona::SentadoNoCarro(const net::NetworkView& carro, std::int32_t remetente,
                                     std::span<const net::NetValue>, bool) {
    const auto* o = carro.gameObject().getComponent<OcupantesCarona>();
    return o && o->OcupaAlgumBanco(remetente);
}

bool OcupantesCarona::SentadoNoBanco(const net::NetworkView& carro, std::int32_t remetente, std::int32_t numCarona) {
    const auto* o = carro.gameObject().getComponent<OcupantesCarona>();
    // An empty or invalid seat reads as kLivre, so a sender numbered kLivre must be ruled out
    // first.
    return o && remetente != kLivre && o->Ocupante(numCarona) == remetente;
}

void OcupantesCarona::awake() {
    if (auto* cliente = world().service<net::NetworkClient>()) cliente->addListener(*this);
}

void OcupantesCarona::onDestroy() {
    // Pairs with awake, so that the client does not go on notifying a destroyed component.
    if (auto* cliente = world().service<net::NetworkClient>()) cliente->removeListener(*this);
}

namespace {

// The networked objects held under `t`, not looking inside them: a car carried on
// a bed keeps its own riders. Each goes only by its own owner's word.
void Segurados(engine::Transform& t, std::vector<engine::GameObject*>& segurados) {
    for (engine::Transform* filho : t.children()) {
        if (const auto* view = filho->gameObject().getComponent<net::NetworkView>(); view && view->networked())
            segurados.push_back(&filho->gameObject());
        else
            Segurados(*filho, segurados);
    }
}

}  // namespace

void OcupantesCarona::onViewDestroying(net::NetworkView& view) {
    if (&view.gameObject() != &gameObject()) return;
    std::vector<engine::GameObject*> segurados;
    Segurados(transform(), segurados);
    for (engine::GameObject* g : segurados) g->transform().setParent(nullptr, true);
    for (PersonagemController* p : world().scenes().findObjectsOfType<PersonagemController>()) p->RecolherIK(transform());
}

void OcupantesCarona::onPlayerLeftRoom(const net::PlayerInfo& player) {
    if (player.actor == kLivre) return;
    const Carro* carro = gameObject().getComponent<Carro>();
    bool saiu = false;
    for (std::int32_t banco = 1; banco <= 3; ++banco) {
        if (Ocupante(banco) != player.actor) continue;
        Liberar(banco);
        saiu = true;
        if (!carro) continue;
        if (const Objeto& ponto = *carro->PontoCarona(banco, false)) ponto->setActive(true);
    }
    // One who left on the way into or out of a seat froze the car and never let it go.
    // A car on a tow truck's bed, or a truck with its ramp down, stays as it is held.
    if (!saiu || !carro || carro->PresoPeloReboque()) return;
    if (auto* corpo = gameObject().getComponent<engine::Rigidbody>()) corpo->isKinematic = false;
}

}  // namespace game
