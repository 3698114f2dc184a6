#pragma once
// What a phone's screen shows, as the page draws it: the first update after a reset
// is a whole snapshot of the phone's objects (those under an object that is shown),
// each later one only what changed since the update before it: objects created and
// removed by their stable number, and for the others the groups of fields that
// changed (pose, active flag, a widget's state, a renderer's materials). Nothing
// unchanged is sent again.

#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "bridge/ObjectIds.h"
#include "engine/Camera.h"
#include "engine/World.h"

namespace bridge {

class ViewEncoder {
public:
    explicit ViewEncoder(ObjectIds& ids) : ids_(ids) {}

    // The next update is a whole snapshot again (a new tab, or one that came back).
    void reset();
    // The update for the world as it is now; empty when nothing changed.
    std::string encode(engine::World& world);

private:
    ObjectIds& ids_;
    bool full_ = true;
    // What was last sent of each object, by group of fields.
    std::unordered_map<ObjectId, nlohmann::json> sent_;
    ObjectId camera_ = 0;
};

// The camera the phone's world is seen through now, or none.
const engine::Camera* ActiveCamera(engine::World& world);

// The record of one object: its place in the hierarchy and its components' state.
nlohmann::json DescribeObject(ObjectIds& ids, const engine::GameObject& object);

}  // namespace bridge
