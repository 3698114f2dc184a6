#pragma once
// The room run's seats: every early phone's character walks from the spawn point
// on its touch controls and gets into its car through the seat trigger and the
// get-in clip; with three or more of them, the last rides in phone 1's rear-left
// seat and the one before rides standing on phone 1's car. After the late phone has arrived, every phone must
// see the seated characters in their cars, the taken seat hidden and the rider on
// its car; then they all get out again and every phone must see them on foot.

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// Before play, on the phones now in the room. An error text when a step fails.
std::string Board(const std::vector<engine::World*>& phones, const std::function<void(int)>& frames,
                  std::ostream& say);
// The tow truck's owner steps off whatever it boarded (`onFoot`), or boards it
// again: the truck's ramp is worked on foot.
std::string TruckOwnerOnFoot(const std::vector<engine::World*>& phones, std::size_t boarded, bool onFoot,
                             const std::function<void(int)>& frames, std::ostream& say);
// One phone's character walks to its own car and gets in at the wheel through the
// screen (`atTheWheel`), or gets out again.
std::string OwnWheel(engine::World& phone, bool atTheWheel, const std::function<void(int)>& frames);
// After the late phone came: the first `boarded` phones are the ones that boarded.
std::string SeatsSeenAndLeft(const std::vector<engine::World*>& phones, std::size_t boarded,
                             const std::function<void(int)>& frames, std::ostream& say);

}  // namespace app
