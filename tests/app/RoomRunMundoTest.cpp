// The room run's world: the time of day on every phone, rain seen only by the
// phone that made it, the pond, and a tank run dry and refilled at the pump.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "RoomRun.h"
#include "support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

TEST(RoomRunMundo, TheDefaultRunShowsWeatherWaterAndFuelAtWork) {
    struct Caso {
        std::uint32_t seed;
        const char* momento;
    };
    const Caso casos[] = {
        {1, "weather: the room is \"dia\": every phone shows day (lighting scenario 0)\n"},
        {2, "weather: the room is \"noite\": every phone shows night (lighting scenario 1)\n"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.seed);
        garagem_test::TempFolder folder;
        std::ostringstream out, err;
        app::RoomRunOptions options;
        options.phones = 3;
        options.seed = caso.seed;
        options.dataDir = folder / "data";
        options.contentDir = GARAGEM_CONTENT_DIR;
        ASSERT_EQ(app::RunRoom(options, out, err), 0) << err.str();
        const std::string text = out.str();
        EXPECT_THAT(text, HasSubstr(caso.momento));
        EXPECT_THAT(text, HasSubstr("rain: phone1 pressed its rain button; it rains there and nowhere else\n"));
        EXPECT_THAT(text, HasSubstr("water: phone1's car went into the pond with dirt 0.1 and came out clean, on every phone\n"));
        EXPECT_THAT(text, HasSubstr("fuel: phone3 drove its tank dry; the gauge reads 0 and the empty-tank panel is up\n"));
        EXPECT_THAT(text, HasSubstr("pump: phone3 typed 25 and pumped 5.00 LT ($B: 0.00 left)\n"));
        EXPECT_EQ(err.str(), "");
    }
}

}  // namespace
