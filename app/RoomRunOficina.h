#pragma once
// The room run's customising: on a phone in the menu, the player picks a skin,
// opens the workshop on the preview car, pages through its categories with drags,
// picks colours in the paint panels, toggles the installs, sets the sliders and
// leaves. Everything goes through the workshop's controls, so what the room later
// sees is what the workshop stored. The choices come from the seed.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace app {

// `frames` runs the whole room for n frames, so loads and timers complete. An
// error text when the menu offers no workshop.
std::string CustomiseInTheWorkshop(engine::World& phone, std::uint32_t seed, const std::function<void(int)>& frames);

}  // namespace app
