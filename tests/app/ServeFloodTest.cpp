// `garagem serve` against players who do not play fair: one that floods it with
// small messages, and many that hold a place without greeting.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "WirePeer.h"
#include "support/RawSocket.h"

namespace {

using namespace std::chrono_literals;
using garagem_test::ChildProcess;
using garagem_test::kProcessPatience;
using garagem_test::RawSocket;
using garagem_test::Served;
using garagem_test::WirePeer;

net::Bytes Routed(const std::string& route) { return net::frame(net::Bytes(route.begin(), route.end())); }
net::Bytes Framed(const net::Message& m) { return net::frame(*net::encode(m)); }

struct ServeFloodTest : ::testing::Test {
    net::TcpContext context;
};

// Before, the server read everything the flooder sent into memory, the others'
// calls waited behind it, and a stop waited for it all to be handled.
TEST_F(ServeFloodTest, AFloodNeitherGrowsTheServerNorDelaysTheOthersNorHoldsUpAStop) {
    Served served;
    ASSERT_NE(served.port, 0) << served.process.output();
    // Two flooders, so that the socket threads read faster than the one main thread
    // handles: each makes a room of its own and calls into it, where nobody hears.
    // What the service says back is read and dropped.
    std::atomic<bool> flooding{true};
    std::vector<std::unique_ptr<RawSocket>> flooders;
    std::vector<std::thread> threads;
    const net::Bytes call = Framed(net::msg::Rpc{net::kFirstSceneView, net::RpcTarget::Others, "m", {}, {}, {}});
    net::Bytes chunk;
    while (chunk.size() < 64 * 1024) chunk.insert(chunk.end(), call.begin(), call.end());
    for (int i = 0; i < 2; ++i) {
        flooders.push_back(std::make_unique<RawSocket>(served.port));
        RawSocket& f = *flooders.back();
        net::Bytes greeting = Routed("room");
        for (const net::Message& m : std::vector<net::Message>{
                 net::msg::Hello{"flood", "test"}, net::msg::CreateRoom{"flood" + std::to_string(i), 4, true, true, {}, {}}}) {
            const net::Bytes framed = Framed(m);
            greeting.insert(greeting.end(), framed.begin(), framed.end());
        }
        f.write(greeting);
        threads.emplace_back([&] {
            asio::error_code error;
            while (flooding && !error) asio::write(f.socket, asio::buffer(chunk), error);
        });
        threads.emplace_back([&] {
            std::vector<std::uint8_t> sink(64 * 1024);
            asio::error_code error;
            while (flooding && !error) f.socket.read_some(asio::buffer(sink), error);
        });
    }
    // A server that keeps what it reads passes this in well under a second; past
    // it the test has failed, and the machine is spared the rest. Under the address
    // sanitizer a server holds freed memory back for a while, and its own more.
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::size_t kMostMemory = std::size_t{1024} * 1024 * 1024;
#else
    constexpr std::size_t kMostMemory = 256 * 1024 * 1024;
#endif
    std::atomic<std::size_t> largestMemory{0};
    threads.emplace_back([&] {
        while (flooding) {
            largestMemory = std::max(largestMemory.load(), served.process.residentBytes());
            if (largestMemory >= kMostMemory) flooding = false;
            std::this_thread::sleep_for(10ms);
        }
    });
    struct StopFlood {
        std::atomic<bool>& flooding;
        std::vector<std::unique_ptr<RawSocket>>& sockets;
        std::vector<std::thread>& threads;
        ~StopFlood() {
            flooding = false;
            for (auto& s : sockets) {
                asio::error_code ignored;
                s->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
            }
            for (std::thread& t : threads) t.join();
        }
    } stopFlood{flooding, flooders, threads};

    WirePeer honest(context, served.port);
    ASSERT_TRUE(honest.greet("honest"));
    std::chrono::steady_clock::duration slowest{};
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < end && flooding) {
        const auto asked = std::chrono::steady_clock::now();
        honest.send(net::msg::AskPlayersOnline{});
        ASSERT_TRUE(honest.await<net::msg::PlayersOnline>(nullptr, 3s));
        slowest = std::max(slowest, std::chrono::steady_clock::now() - asked);
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LT(largestMemory, kMostMemory);
    EXPECT_LT(slowest, 300ms);

    const auto stopped = std::chrono::steady_clock::now();
    served.process.signal(SIGTERM);
    EXPECT_EQ(served.process.exitStatus(4s), 0) << served.process.output();
    // One second of it is the wait for what was said to go out.
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, 2500ms);
}

// Four places, and before it, four sockets that hold them without greeting: one
// names no service, one names it and sends only keep-alives, one trickles a
// frame, one comes from an address that holds its share already.
TEST_F(ServeFloodTest, PlacesHeldWithoutPlayingAreFreedForThoseWhoPlay) {
    Served served({"--max-connections", "4", "--max-per-address", "3", "--keep-alive", "50", "--greet-within", "400",
                   "--frame-within", "400"});
    ASSERT_NE(served.port, 0) << served.process.output();
    std::vector<std::unique_ptr<RawSocket>> squatters;
    for (int i = 0; i < 3; ++i) squatters.push_back(std::make_unique<RawSocket>(served.port));
    squatters[1]->write(Routed("room"));
    net::Bytes greeted = Routed("room");
    const net::Bytes hello = Framed(net::msg::Hello{"slow", "test"});
    greeted.insert(greeted.end(), hello.begin(), hello.end());
    squatters[2]->write(greeted);
    squatters[2]->write({0x10, 0x00});  // half the header of a 16-byte frame
    RawSocket overShare(served.port);
    EXPECT_TRUE(overShare.closedByServer(2s));
    EXPECT_TRUE(served.process.lineWith("the most one address may hold", kProcessPatience)) << served.process.output();

    for (auto& s : squatters) EXPECT_TRUE(s->closedByServer(3s));
    WirePeer honest(context, served.port);
    EXPECT_TRUE(honest.greet("honest")) << served.process.output();
}

TEST_F(ServeFloodTest, TheNewOptionsRefuseWhatIsNoSetting) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"serve", "--greet-within", "0"},
             {"serve", "--frame-within", "2s"},
             {"serve", "--max-per-address", "0"},
             {"serve", "--max-per-address"},
         }) {
        SCOPED_TRACE(args[1] + " " + (args.size() > 2 ? args[2] : ""));
        ChildProcess child(GARAGEM_BINARY, args);
        EXPECT_EQ(child.exitStatus(kProcessPatience), 2) << child.output();
    }
}

}  // namespace
