/*
 * Finds the listener object on demand and caches it in the world's singleton slot, searching the
 * scenes only while that slot is empty.
 */
#include "game/World/AudioListnerController.h"

#include "engine/World.h"

namespace game {

AudioListnerController* AudioListnerController::instance() {
    engine::World& world = engine::World::current();
    engine::Ref<AudioListnerController>& cached = world.singleton<AudioListnerController>();
    if (!cached) cached = world.scenes().findObjectOfType<AudioListnerController>();
    return cached.get();
}

}  // namespace game
