#pragma once
// On a shared server the room also holds the phones of other processes. Their
// owners are out of reach, so their cars and characters are checked the one way
// left: every phone of this process must show each of them, and show it alike.

#include <ostream>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace app {

// True when every phone shows each other process's car and character, all alike.
bool OthersInStep(const std::vector<engine::World*>& phones);
// True when every phone shows as many cars and characters, and each other process's
// player alike: what a check of a room other processes still play in waits for.
bool PhonesAgree(const std::vector<engine::World*>& phones);
// The networked cars and characters a phone shows.
std::pair<std::size_t, std::size_t> CarsAndCharacters(engine::World& phone);
// Prints what the phones show of them; each one shown differently is reported on
// `err` (one that made nothing, shown as nothing everywhere, is in step). Returns
// how many were.
int CheckOthers(const std::vector<engine::World*>& phones, std::ostream& out, std::ostream& err);

}  // namespace app
