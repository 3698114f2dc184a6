#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "WirePeer.h"
#include "support/TempFolder.h"

namespace {

using garagem_test::ChildProcess;
using garagem_test::Served;

// Far more than a run needs to reach any of its steps, even under the sanitizers.
constexpr std::chrono::seconds kReach{120};
// A link gives up on a silent server after 10 s; the loss then ends the run at once.
constexpr std::chrono::seconds kEnd{40};

enum class Loss {
    // The server dies with the room in it.
    Killed,
    // The server stops answering without closing anything.
    Stopped,
    // The phones' process stalls until the server cuts it off for silence.
    Stalled,
};

struct Case {
    const char* name;
    // The line of the run after which the server goes.
    const char* after;
    Loss loss;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LostServerTest : public testing::TestWithParam<Case> {};

TEST_P(LostServerTest, EndsTheRunWithTheLossAndNoCrash) {
    const Case& c = GetParam();
    // Quick to cut off a silent peer, for the stalled phones.
    Served served({"--keep-alive", "300", "--dead-after", "1500"});
    ASSERT_NE(served.port, 0) << served.process.output();
    garagem_test::TempFolder folder;
    ChildProcess run(GARAGEM_BINARY,
                     {"--server", "127.0.0.1:" + std::to_string(served.port), "--phones", "3", "--data",
                      (folder.path() / "data").string()},
                     folder.path().string());
    ASSERT_TRUE(run.lineWith(c.after, kReach)) << run.output();
    switch (c.loss) {
    case Loss::Killed: served.process.signal(SIGKILL); break;
    case Loss::Stopped: served.process.signal(SIGSTOP); break;
    case Loss::Stalled:
        run.signal(SIGSTOP);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        run.signal(SIGCONT);
        break;
    }

    const std::optional<int> status = run.exitStatus(kEnd);
    if (c.loss == Loss::Stopped) served.process.signal(SIGKILL);
    ASSERT_TRUE(status) << "still running after the loss\n" << run.output();
    // A signal shows as 128 and more.
    EXPECT_EQ(*status, 1) << run.output();
    const std::string& said = run.output();
    EXPECT_NE(said.find("garagem: lost the room service: "), std::string::npos) << said;
    EXPECT_EQ(said.find("every phone sees all"), std::string::npos) << said;
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        EXPECT_EQ(said.find(report), std::string::npos) << said;
}

// Moments that each hold a different step's objects across frames.
INSTANTIATE_TEST_SUITE_P(
    Moments, LostServerTest,
    testing::Values(Case{"KilledOnTheRoad", "room \"garagem\" on the server", Loss::Killed},
                    Case{"KilledWhileDriving", "seats: every phone walked to a car", Loss::Killed},
                    Case{"KilledDuringTheCarry", "tow truck: phone2 lowered the ramp", Loss::Killed},
                    Case{"KilledAfterTheLateJoin", "tow truck: phone3 joined", Loss::Killed},
                    Case{"KilledInThePond", "rain: ", Loss::Killed},
                    Case{"KilledAtThePump", "water: ", Loss::Killed},
                    Case{"StoppedWhileDriving", "seats: every phone walked to a car", Loss::Stopped},
                    Case{"StoppedInThePond", "rain: ", Loss::Stopped},
                    Case{"PhonesStalledDuringTheCarry", "tow truck: phone2 lowered the ramp", Loss::Stalled}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
