/*
 * Looks up the wheel catalogue once per world and reuses it, searching the scenes again when the
 * cached reference is empty.
 */
#include "game/Car/RodasController.h"

#include "engine/World.h"

namespace game {

RodasController* RodasController::Instance() {
    engine::World& world = engine::World::current();
    engine::Ref<RodasController>& cached = world.singleton<RodasController>();
    if (!cached) cached = world.scenes().findObjectOfType<RodasController>();
    return cached.get();
}

}  // namespace game
