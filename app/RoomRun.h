#pragma once
// The runner's default job: a room of phones on an embedded room and chat
// service. Each phone starts in the menu with its own store, picks its car and
// character, goes through the lobby with a coloured nickname into one shared
// room and loads the map, customises its car, then drives and presses HUD
// buttons for a while; the last phone joins late. Then every phone's copy of
// every car and character is checked against its owner's.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

namespace engine {
class World;
}

namespace app {

struct RoomRunOptions {
    static constexpr int kDefaultPhones = 4;
    static constexpr double kDefaultSeconds = 3;
    static constexpr double kMaxSeconds = 600;

    std::filesystem::path dataDir = "./garagem-data";
    std::filesystem::path contentDir;
    // Every phone, the late one included.
    int phones = kDefaultPhones;
    // Simulated seconds of driving before the late phone joins.
    double seconds = kDefaultSeconds;
    std::uint32_t seed = 1;
    // Only the verdict goes to `out`.
    bool quiet = false;
    // Runs on the phones just before the check, so a test can put a copy out of step.
    std::function<void(const std::vector<engine::World*>&)> beforeCheck;
    // Runs once every copy has passed the check, with the phones and a function that serves
    // the room and chat services once, so that a benchmark can go on playing the room.
    std::function<void(const std::vector<engine::World*>&, const std::function<void()>& serve)> afterCheck;
};

// Returns the exit status: 0 when every phone sees every car and character as its
// owner built it; 1 when content, a store or the road into the room fails, or a
// copy differs (each difference is reported on `err`); 2 for options out of range.
// The last line on `out` is the verdict.
int RunRoom(const RoomRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
