/*
 * Raises the zone's events when a collider with the own car's tag enters or leaves, pairing
 * Banner(false) with Banner(true). Both handlers test oficinaCarroEposto, so the flag must not
 * change while the car is inside.
 */
#include "game/World/EventosCenaCarro.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "game/Game/GameController.h"
#include "game/Tags.h"
#include "game/World/Banner.h"
#include "game/World/PostoDeGasolina.h"

namespace game {

void EventosCenaCarro::onTriggerEnter(engine::Collider& other) {
    if (!oficinaCarroEposto || !other.gameObject().compareTag(tags::kColisorCarro)) return;
    CarEnterEvent.invoke();
    Banner(false);
}

void EventosCenaCarro::onTriggerExit(engine::Collider& other) {
    if (!oficinaCarroEposto || !other.gameObject().compareTag(tags::kColisorCarro)) return;
    CarExitEvent.invoke();
    Banner(true);
}

// Fills the car the vehicle camera follows, found at the moment of the call.
void EventosCenaCarro::Abastecer() { AbastecerCarroSeguido(world()); }

}  // namespace game
