// The room run customises each phone's car in the workshop of the menu: what
// the room sees is what the workshop stored, and a second run on the same data
// folder starts every phone with the car its store kept.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "PrefsCommand.h"
#include "RoomRun.h"
#include "support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

// The "own:" line of each phone, in the order of the phones.
std::vector<std::string> OwnCars(const std::string& text) {
    std::vector<std::string> cars;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("  own: ", 0) == 0) cars.push_back(line);
    return cars;
}

struct RoomRunOficina : ::testing::Test {
    garagem_test::TempFolder folder;

    std::string run(std::uint32_t seed, const std::string& data = "data") {
        app::RoomRunOptions options;
        options.phones = 3;
        // No driving: the cars stay as their workshops built them.
        options.seconds = 0;
        options.seed = seed;
        options.dataDir = folder / data;
        options.contentDir = GARAGEM_CONTENT_DIR;
        std::ostringstream out, err;
        EXPECT_EQ(app::RunRoom(options, out, err), 0) << err.str();
        return out.str();
    }
    std::string prefs(int phone, const std::string& key) {
        std::ostringstream text, ignored;
        app::RunPrefsCommand({"--data", (folder / "data").string(), "--phone", std::to_string(phone), "get", key}, text,
                             ignored);
        return text.str();
    }
    int value(int phone, const std::string& key) {
        const std::string text = prefs(phone, key);
        return text.rfind("int ", 0) == 0 ? std::stoi(text.substr(4)) : -1;
    }
};

TEST_F(RoomRunOficina, TheStoreKeepsWhatTheWorkshopBuiltForTheNextRun) {
    const std::vector<std::string> first = OwnCars(run(7));
    ASSERT_EQ(first.size(), 3u);
    // Only the workshop's sliders write the cambers: every phone went through it.
    for (int phone = 1; phone <= 3; ++phone) {
        const int car = value(phone, "carro");
        const int skin = value(phone, "skinCarro" + std::to_string(car));
        const std::string suffix = std::to_string(car) + "_" + std::to_string(skin < 0 ? 0 : skin);
        EXPECT_THAT(prefs(phone, "FrontCamber_" + suffix), HasSubstr("float")) << phone;
        EXPECT_THAT(prefs(phone, "corCarro" + suffix), HasSubstr("color")) << phone;
    }
    // Another seed would build other cars; the stored ones win.
    const std::vector<std::string> second = OwnCars(run(8));
    EXPECT_EQ(second, first);
}

TEST_F(RoomRunOficina, TheWorkshopBuildsDifferentCarsForDifferentSeeds) {
    const std::vector<std::string> a = OwnCars(run(1, "one"));
    const std::vector<std::string> b = OwnCars(run(2, "two"));
    EXPECT_NE(a, b);
}

}  // namespace
