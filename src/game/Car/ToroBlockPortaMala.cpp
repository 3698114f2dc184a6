#include "game/Car/ToroBlockPortaMala.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "net/NetworkView.h"

namespace game {

void ToroBlockPortaMala::awake() {
    const net::NetworkView* view = gameObject().getComponentInParent<net::NetworkView>();
    isMine = view && view->isMine();
}

void ToroBlockPortaMala::onTriggerEnter(engine::Collider& other) {
    if (isMine && other.gameObject().compareTag(kTagPlayer)) BloquearPortaMala(true);
}

void ToroBlockPortaMala::onTriggerExit(engine::Collider& other) {
    if (isMine && other.gameObject().compareTag(kTagPlayer)) BloquearPortaMala(false);
}

void ToroBlockPortaMala::BloquearPortaMala(bool /*bloquear*/) {
    // The trunk slider and button belong to the game controller's HUD; with no
    // game controller in the scene there is nothing to hide or lock.
}

}  // namespace game
