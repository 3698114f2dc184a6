/*
 * Reads ownership in awake, and start then uses it to put the own character's hip hierarchy under
 * animation control. Animation events arrive separately by name and are matched against a table of
 * member functions.
 */
#include "game/Character/EventosAnimacaoPlayer.h"

#include "engine/Physics.h"
#include "net/NetworkView.h"

namespace game {

void EventosAnimacaoPlayer::awake() {
    auto* view = gameObject().getComponent<net::NetworkView>();
    isMine = view && view->isMine();
}

void EventosAnimacaoPlayer::start() {
    if (isMine) DisableRagdoll(false);
}

void EventosAnimacaoPlayer::DisableRagdoll(bool active) {
    // Before awake has run isMine is still false, so an earlier call changes nothing.
    if (!isMine || !playerHips) return;
    for (engine::Rigidbody* body : playerHips->getComponentsInChildren<engine::Rigidbody>(true))
        body->isKinematic = !active;
    for (engine::Collider* collider : playerHips->getComponentsInChildren<engine::Collider>(true))
        collider->setEnabled(active);
}

bool EventosAnimacaoPlayer::receiveAnimationEvent(std::string_view event) {
    using Receptor = void (EventosAnimacaoPlayer::*)();
    static constexpr std::pair<std::string_view, Receptor> kEventos[] = {
        {"EntrouMoto", &EventosAnimacaoPlayer::EntrouMoto}, {"SaiuMoto", &EventosAnimacaoPlayer::SaiuMoto},
        {"AbrirFechar", &EventosAnimacaoPlayer::AbrirFechar}, {"EntrarMoto", &EventosAnimacaoPlayer::EntrarMoto},
        {"SairMoto", &EventosAnimacaoPlayer::SairMoto}};
    // Names must match whole and in case: "SairMoto" runs its empty handler and returns true, an
    // unlisted name returns false.
    for (const auto& [nome, receptor] : kEventos) {
        if (nome != event) continue;
        (this->*receptor)();
        return true;
    }
    return false;
}

}  // namespace game
