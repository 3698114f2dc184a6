/*
 * Turns a "Player"-tagged collider entering or leaving the trigger into a block or unblock call on
 * the game controller, gated by an ownership flag that awake reads once from a network view found
 * through the parents.
 */
#include "game/Car/ToroBlockPortaMala.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "game/Game/GameController.h"
#include "net/NetworkView.h"

namespace game {

void ToroBlockPortaMala::awake() {
    const net::NetworkView* view = gameObject().getComponentInParent<net::NetworkView>();
    // With no view found the flag stays false and both trigger handlers do nothing.
    isMine = view && view->isMine();
}

void ToroBlockPortaMala::onTriggerEnter(engine::Collider& other) {
    if (isMine && other.gameObject().compareTag(kTagPlayer)) BloquearPortaMala(true);
}

void ToroBlockPortaMala::onTriggerExit(engine::Collider& other) {
    if (isMine && other.gameObject().compareTag(kTagPlayer)) BloquearPortaMala(false);
}

void ToroBlockPortaMala::BloquearPortaMala(bool bloquear) {
    if (GameController* controlador = GameController::instance()) controlador->BloquearPortaMala(bloquear);
}

}  // namespace game
