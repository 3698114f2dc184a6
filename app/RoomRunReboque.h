#pragma once
// The room run's tow truck: its driver lowers the ramp from the HUD, another phone
// drives its car onto the bed, the ramp goes up and the truck drives off with it; a
// phone that joins meanwhile finds the car on the bed; the ramp goes down again and
// the car drives off. Every phone's copy of truck and car is checked at each step.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// The phone of the run (0-based) that takes the tow truck when it chooses a car.
inline constexpr int kTowTruckPhone = 1;

// `phones` gives the phones in the room as they are now; `frames` runs the whole room
// in lockstep; `joinLate` brings the late phone in (false when it could not) and is
// called once, during the carry, or at once when no phone drives the truck. An error
// text when something does not behave.
std::string TowACar(const std::function<std::vector<engine::World*>()>& phones,
                    const std::function<void(int)>& frames, const std::function<bool()>& joinLate, std::ostream& say);

}  // namespace app
