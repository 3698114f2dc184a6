#pragma once
// On a shared server the room also holds the phones of other processes. Their
// owners are out of reach, so their cars and characters are checked the one way
// left: every phone of this process must show each of them, and show it alike.

#include <ostream>
#include <vector>

namespace engine {
class World;
}

namespace app {

// True when every phone shows each other process's car and character, all alike.
bool OthersInStep(const std::vector<engine::World*>& phones);
// Prints what the phones show of them; each one shown differently or not at all
// is reported on `err`. Returns how many were.
int CheckOthers(const std::vector<engine::World*>& phones, std::ostream& out, std::ostream& err);

}  // namespace app
