#pragma once
// The room run's look at the world: the room's day or night on every phone, one
// phone's rain that nobody else sees, a car cleaned in the pond with its copies
// following, and a phone that runs its tank dry and refills at the pump.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// Runs the world's scenes on phones already in the map; `frames` runs the whole
// room in lockstep. An error text when something does not behave.
std::string ShowTheWorld(const std::vector<engine::World*>& phones, const std::function<void(int)>& frames,
                         std::ostream& say);

}  // namespace app
