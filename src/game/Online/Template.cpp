/*
 * Puts the component in its world's singleton slot when it wakes, replacing an earlier one, for
 * instance to return.
 */
#include "game/Online/Template.h"

#include "engine/World.h"

namespace game {

Template* Template::instance() { return instance(engine::World::current()); }

Template* Template::instance(engine::World& world) { return world.singleton<Template>().get(); }

void Template::awake() { world().singleton<Template>() = this; }

}  // namespace game
