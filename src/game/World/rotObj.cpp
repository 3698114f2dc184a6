/*
 * Turns the referenced object on frames divisible by interval; an interval of zero or less stops
 * it.
 */
#include "game/World/rotObj.h"

#include "engine/World.h"

namespace game {

void rotObj::update() {
    if (interval <= 0 || world().clock().frameCount() % interval != 0 || !personagemtransform) return;
    engine::Transform& t = personagemtransform->transform();
    t.setLocalRotation(t.localRotation() * engine::Quaternion::euler(0, rotSpeed * world().clock().deltaTime(), 0));
}

}  // namespace game
