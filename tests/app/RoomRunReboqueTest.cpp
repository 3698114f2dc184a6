// The room run's tow truck: a phone of the run takes it, carries another phone's car
// while the late phone joins, and lets it drive off; every phone says what it sees.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "RoomRun.h"
#include "support/TempFolder.h"

namespace {

using ::testing::ContainsRegex;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(RoomRunReboque, TheLatePhoneJoinsDuringTheCarryAndEveryPhoneSeesTheCarOnTheBedThenFree) {
    garagem_test::TempFolder folder;
    std::ostringstream out, err;
    app::RoomRunOptions options;
    options.phones = 3;
    options.dataDir = folder / "data";
    options.contentDir = GARAGEM_CONTENT_DIR;
    ASSERT_EQ(app::RunRoom(options, out, err), 0) << err.str();
    const std::string text = out.str();
    EXPECT_THAT(text, HasSubstr("tow truck: phone2 lowered the ramp from the HUD"));
    EXPECT_THAT(text, HasSubstr("tow truck: phone3 joined during the carry"));
    for (const char* phone : {"phone1", "phone2", "phone3"}) {
        EXPECT_THAT(text, ContainsRegex(std::string("\n  ") + phone + ": ramp up, [a-z]+ on the bed at ")) << phone;
        EXPECT_THAT(text, ContainsRegex(std::string("\n  ") + phone + ": ramp down, [a-z]+ free at ")) << phone;
    }
    EXPECT_THAT(text, Not(HasSubstr("no phone drives one")));
    EXPECT_THAT(text, EndsWith("every phone sees all 3 cars and characters as their owners built them\n"));
}

}  // namespace
