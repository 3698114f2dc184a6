/*
 * Finds a sound box in the loaded scenes through a per-world cache, and switches a box's collider
 * on after a delay.
 */
#include "game/Car/ComponenteSom.h"

#include "engine/World.h"

namespace game {

ComponenteSom* ComponenteSom::Instance() {
    engine::World& world = engine::World::current();
    engine::Ref<ComponenteSom>& cached = world.singleton<ComponenteSom>();
    if (!cached) cached = world.scenes().findObjectOfType<ComponenteSom>();
    return cached.get();
}

void ComponenteSom::onEnable() {
    // The collider is tested when the delay ends, not when it starts.
    invoke("AtivarColisorSom", kEsperaColisor, [this] {
        if (colisorSom) colisorSom->setActive(true);
    });
}

}  // namespace game
