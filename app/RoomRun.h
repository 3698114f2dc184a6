#pragma once
// The runner's default job: a room of phones on an embedded room and chat
// service. Each phone starts in the menu with its own store, picks its car and
// character, goes through the lobby with a coloured nickname into one shared
// room and loads the map; then every phone's copy of every car and character is
// checked against its owner's.

#include <filesystem>
#include <ostream>

namespace app {

struct RoomRunOptions {
    static constexpr int kDefaultPhones = 4;

    std::filesystem::path dataDir = "./garagem-data";
    std::filesystem::path contentDir;
    int phones = kDefaultPhones;
};

// Returns the exit status: 0 when every phone sees every car and character as its
// owner built it; 1 when content, a store or the road into the room fails, or a
// copy differs (each difference is reported on `err`).
int RunRoom(const RoomRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
