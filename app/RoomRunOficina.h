#pragma once
// The room run's customising: on a phone in the menu, the player picks a skin,
// opens the workshop on the preview car, pages through its categories with drags,
// picks colours in the paint panels, toggles the installs, sets the sliders and
// leaves. Everything goes through the workshop's controls, so what the room later
// sees is what the workshop stored. The choices come from the seed.

#include <cstdint>
#include <string>

namespace engine {
class World;
}

namespace app {

// Only this phone runs meanwhile: it is not in the room yet, and the room waits.
// An error text when the menu offers no workshop.
std::string CustomiseInTheWorkshop(engine::World& phone, std::uint32_t seed);

}  // namespace app
