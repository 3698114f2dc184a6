// `garagem serve` under seeded random traffic from several peers at once, well
// formed and not, while an honest process's phones play a room among them.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "WireFuzzer.h"
#include "WirePeer.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using garagem_test::ChildProcess;
using garagem_test::Served;
using garagem_test::WireFuzzer;

constexpr int kFuzzers = 4;
constexpr auto kRun = 180s;
// The server idles at about 14 MiB and stays near 21 MiB through this run. Under the
// address sanitizer a server holds freed memory back for a while, and its own more.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kMostMemory = std::size_t{1024} * 1024 * 1024;
#else
constexpr std::size_t kMostMemory = 64 * 1024 * 1024;
#endif

std::uint32_t Seed() {
    const char* given = std::getenv("FUZZ_SEED");
    return given ? static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10)) : 1;
}

// The phones see the fuzzers as players in their room (some join it, call its
// scene, make objects, stream states, speak on its channel): they must all show
// every player alike, and the run's own checks must hold.
TEST(ServeFuzzTest, HonestPhonesStayInStepAndTheServerWithinItsMemoryWhilePeersSendAnything) {
    Served served;
    ASSERT_NE(served.port, 0) << served.process.output();
    garagem_test::TempFolder folder;
    ChildProcess honest(GARAGEM_BINARY, garagem_test::PhonesOn(served.port, 3, 1, folder), folder.path().string());

    net::TcpContext context;
    const std::uint32_t seed = Seed();
    std::vector<std::unique_ptr<WireFuzzer>> fuzzers;
    for (int i = 0; i < kFuzzers; ++i)
        fuzzers.push_back(std::make_unique<WireFuzzer>(context, served.port, seed * kFuzzers + i));
    std::size_t largestMemory = 0;
    const auto end = std::chrono::steady_clock::now() + kRun;
    while (honest.running() && std::chrono::steady_clock::now() < end) {
        for (auto& f : fuzzers) f->step();
        served.process.drain();
        honest.drain();
        largestMemory = std::max(largestMemory, served.process.residentBytes());
        context.waitForActivity(2ms);
    }
    std::uint64_t sent = 0, connections = 0, honestJoins = 0;
    for (const auto& f : fuzzers) {
        sent += f->sent();
        connections += f->connections();
        honestJoins += f->honestJoins();
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + std::to_string(sent) + " messages over " +
                 std::to_string(connections) + " connections");
    EXPECT_EQ(honest.exitStatus(1s), 0) << honest.output();
    EXPECT_NE(honest.output().find("every phone sees all "), std::string::npos) << honest.output();
    EXPECT_LT(largestMemory, kMostMemory);
    EXPECT_GT(sent, 10000u);
    EXPECT_GT(honestJoins, 0u) << "no peer got into the honest room";

    fuzzers.clear();
    garagem_test::WirePeer newcomer(context, served.port);
    EXPECT_TRUE(newcomer.greet("newcomer")) << served.process.output();
}

}  // namespace
