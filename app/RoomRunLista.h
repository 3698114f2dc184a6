#pragma once
// The room run's look at the player list and the name tags, once every phone is in
// the map: every phone lists every player and shows a name tag over every other
// character and none over its own; the master removes the last phone, which sees
// the notice and goes back to the menu while the others see their list shrink and
// the room open again; in the menu it dresses its character in the clothing store
// and comes back, and every phone sees its character dressed.

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// `frames` runs the whole room for n frames; `comeBack` takes phone i from the menu
// into the room again (an error text when it cannot). On a shared server (`shared`)
// the master may be another process's phone: nobody is removed. An error text when
// something does not behave.
std::string ListTagsAndRemoval(const std::vector<engine::World*>& phones, const std::function<void(int)>& frames,
                               const std::function<std::string(std::size_t)>& comeBack, bool shared,
                               std::ostream& say);

}  // namespace app
