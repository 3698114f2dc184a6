/*
 * Looks up a button by its object's name in one phone's scenes and clicks it within that phone's
 * scope.
 */
#include "RoomRunTap.h"

#include "engine/UI.h"

namespace app {

bool Tap(engine::World& phone, const std::string& name) {
    engine::World::Scope scope(phone);
    for (engine::Button* b : phone.scenes().findObjectsOfType<engine::Button>())
        if (b->gameObject().name() == name) {
            b->click();
            return true;
        }
    return false;
}

}  // namespace app
