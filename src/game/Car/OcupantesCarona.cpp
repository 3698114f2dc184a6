/*
 * Keeps one actor number per passenger seat and answers permission checks from that table. The
 * checks only read it: Sentar and Liberar change it, and a player leaving the room releases
 * whatever seats they held. Seats are numbered from 1 in calls but stored from index 0, so each
 * access goes through Banco first.
 */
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
                                      std::span<const net::NetValue> args) {
    const auto* o = carro.gameObject().getComponent<OcupantesCarona>();
    // The argument count is checked before args is indexed, and get_if below yields null on a
    // wrong type instead of throwing.
    if (!o || remetente == kLivre || args.size() < 2) return false;
    const auto* banco = std::get_if<std::int32_t>(&args[0]);
    const auto* livre = std::get_if<bool>(&args[1]);
    if (!banco || !livre || !Banco(*banco)) return false;
    const std::int32_t ocupante = o->Ocupante(*banco);
    // With actor 5 in seat 2, (2, false) from actor 7 is refused, (2, true) from 5 passes, and a
    // repeated (2, false) from 5 passes too. Freeing an already empty seat is refused.
    return *livre ? ocupante == remetente : ocupante == kLivre || ocupante == remetente;
}

bool OcupantesCarona::SentadoNoCarro(const net::NetworkView& carro, std::int32_t remetente,
                                     std::span<const net::NetValue>) {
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

void OcupantesCarona::onViewDestroying(net::NetworkView& view) {
    if (&view.gameObject() != &gameObject()) return;
    // Characters with the same owner as the car stay attached; those without a network view are
    // detached.
    for (PersonagemController* p : gameObject().getComponentsInChildren<PersonagemController>(true))
        if (!p->netView || p->netView->ownerActor() != view.ownerActor()) p->transform().setParent(nullptr);
}

void OcupantesCarona::onPlayerLeftRoom(const net::PlayerInfo& player) {
    if (player.actor == kLivre) return;
    const Carro* carro = gameObject().getComponent<Carro>();
    bool saiu = false;
    for (std::int32_t banco = 1; banco <= 3; ++banco) {
        // The loop goes on after a match, so a player recorded in two seats frees both.
        if (Ocupante(banco) != player.actor) continue;
        Liberar(banco);
        saiu = true;
        if (!carro) continue;
        const Objeto& ponto = banco == 1   ? carro->player.posPlayerCaronaFora1
                              : banco == 2 ? carro->player.posPlayerCaronaFora2
                                           : carro->player.posPlayerCaronaFora3;
        if (ponto) ponto->setActive(true);
    }
    // One who left on the way into or out of a seat froze the car and never let it go.
    // A car on a tow truck's bed, or a truck with its ramp down, stays as it is held.
    if (!saiu || !carro || carro->emCimaReboque || (carro->ehCaminhao() && carro->caminhao.abrirReboque)) return;
    if (auto* corpo = gameObject().getComponent<engine::Rigidbody>()) corpo->isKinematic = false;
}

}  // namespace game
