#pragma once
// The runner's default job: a room of phones on an embedded room and chat
// service. Each phone starts in the menu with its own store, picks its car and
// character, customises the car in the workshop (a phone that came with a car
// of its own keeps it as stored), goes through the lobby with a coloured
// nickname into one shared room and loads the map, then drives and presses HUD
// buttons for a while; the last phone joins late. Then every phone's copy of
// every car and character, its looks and its pose, is checked against its owner's.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "RemoteService.h"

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
    // A `garagem serve` to play on instead of the embedded service.
    std::optional<ServerAddress> server;
    // Only the verdict goes to `out`.
    bool quiet = false;
    // Runs on the phones as play begins, so a test can put a copy out of step while its owner drives.
    std::function<void(const std::vector<engine::World*>&)> beforePlay;
    // Runs on the phones once everybody is on foot again, before the name tags are looked at.
    std::function<void(const std::vector<engine::World*>&)> beforeTags;
    // Runs on the phones just before the check, so a test can put a copy out of step.
    std::function<void(const std::vector<engine::World*>&)> beforeCheck;
    // Where to write phone 1's picture of the map (SVG) after the check; none when empty.
    std::filesystem::path picture;
    // Runs once every copy has passed the check, with the phones and a function that serves
    // the room and chat services once, so that a benchmark can go on playing the room.
    std::function<void(const std::vector<engine::World*>&, const std::function<void()>& serve)> afterCheck;
};

// Returns the exit status: 0 when every phone sees every car and character as its
// owner built it; 1 when content, a store or the road into the room fails, a
// copy differs (each difference is reported on `err`), or the server of another
// process goes away mid-room ("lost the room service" on `err`); 2 for options
// out of range.
// The last line on `out` is the verdict.
int RunRoom(const RoomRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
