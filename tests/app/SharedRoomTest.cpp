#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WirePeer.h"
#include "support/TempFolder.h"

namespace {

using garagem_test::ChildProcess;
using garagem_test::Served;

constexpr std::chrono::seconds kRun{90};


// Two honest processes in one room, neither waiting for the other: when the
// smaller one looks at the name tags, the larger one still has its phones in
// their cars for the tow truck's carry, and a character in a car has no tag.
TEST(SharedRoomTest, TwoHonestProcessesEachEndInStepWhateverTheOtherIsDoing) {
    Served served;
    ASSERT_NE(served.port, 0) << served.process.output();
    garagem_test::TempFolder larger, smaller;
    ChildProcess three(GARAGEM_BINARY, garagem_test::PhonesOn(served.port, 3, 1, larger), larger.path().string());
    ChildProcess two(GARAGEM_BINARY, garagem_test::PhonesOn(served.port, 2, 1, smaller), smaller.path().string());

    EXPECT_EQ(two.exitStatus(kRun), 0) << two.output();
    EXPECT_EQ(three.exitStatus(kRun), 0) << three.output();
    for (const ChildProcess* run : {&two, &three}) {
        EXPECT_NE(run->output().find("player list and name tags:"), std::string::npos) << run->output();
        EXPECT_NE(run->output().find("every phone sees all "), std::string::npos) << run->output();
    }
}

}  // namespace
