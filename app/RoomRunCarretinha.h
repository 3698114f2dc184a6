#pragma once
// The room run's trailer: a phone's own car has its hitch fitted, backs onto the
// map's trailer, hooks it up with the attach button, tows it down the road and lets
// it go. The trailer sends nothing over the network, so it is checked on that phone.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// On phones already in the map; `frames` runs the whole room in lockstep. An error
// text when the trailer does not behave.
std::string TowTheTrailer(const std::vector<engine::World*>& phones, const std::function<void(int)>& frames,
                          std::ostream& say);

}  // namespace app
