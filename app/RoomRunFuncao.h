#pragma once
// The room run's car function panel: on every phone in the map the character's
// approach to the own car's driver's seat refreshes the panel, and what it offers
// is held against the car's model, its skin and what the workshop stored for it.

#include <ostream>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// An error text when a phone's panel offers what its car does not have, or hides what it has.
std::string PanelOfFunctions(const std::vector<engine::World*>& phones, std::ostream& say);

}  // namespace app
