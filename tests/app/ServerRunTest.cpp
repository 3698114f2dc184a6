#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WirePeer.h"
#include "support/TempFolder.h"

namespace {

using garagem_test::ChildProcess;
using garagem_test::Served;

constexpr std::chrono::seconds kRun{40};


TEST(ServerRunTest, TwoProcessesOfPhonesPlayOneRoomAndEachChecksTheOthersCars) {
    Served served;
    ASSERT_NE(served.port, 0) << served.process.output();
    garagem_test::TempFolder first, second;
    // The first stays long enough for the second to see its cars when it checks.
    ChildProcess staying(GARAGEM_BINARY, garagem_test::PhonesOn(served.port, 3, 10, first), first.path().string());
    ChildProcess leaving(GARAGEM_BINARY, garagem_test::PhonesOn(served.port, 3, 1, second), second.path().string());

    EXPECT_EQ(leaving.exitStatus(kRun), 0) << leaving.output() << served.process.output();
    const std::string seen = leaving.output();
    EXPECT_NE(seen.find("of another process"), std::string::npos) << seen;
    const auto verdict = seen.rfind("every phone sees all ");
    ASSERT_NE(verdict, std::string::npos) << seen;
    EXPECT_GE(std::stoi(seen.substr(verdict + 21)), 5) << seen;
    EXPECT_EQ(staying.exitStatus(kRun), 0) << staying.output();
    EXPECT_TRUE(served.process.lineWith("room garagem created", garagem_test::kProcessPatience));
}

TEST(ServerRunTest, AServerAddressMustNameAHostAndAPort) {
    // 65536 is one above the largest 16-bit port, and "50a5" would pass a parser that stopped at
    // the first non-digit.
    for (const char* address : {"localhost", "localhost:", ":5055", "h:0", "h:65536", "h:50a5", "h:-1"}) {
        SCOPED_TRACE(address);
        ChildProcess child(GARAGEM_BINARY, {"--server", address, "--quiet"});
        EXPECT_EQ(child.exitStatus(garagem_test::kProcessPatience), 2) << child.output();
        EXPECT_NE(child.output().find("bad argument"), std::string::npos);
    }
}

}  // namespace
