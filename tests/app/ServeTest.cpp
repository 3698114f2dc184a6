/*
 * Runs the real server binary as a child process and checks it from outside, by its exit status,
 * its log and what its connections receive. Well-behaved peers speak the protocol through
 * WirePeer, while raw sockets send broken bytes or nothing at all. Tests that disturb the server
 * usually keep a good peer beside the bad ones and ask it for the player count, which shows that
 * the others are still served. Log lines are waited for with a time limit, since the server writes
 * them in its own time.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <asio.hpp>
#include <thread>

#include "WirePeer.h"
#include "support/RawSocket.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using garagem_test::ChildProcess;
using garagem_test::kProcessPatience;
using garagem_test::RawSocket;
using garagem_test::Served;
using garagem_test::WirePeer;

// The context belongs to the fixture, so it outlives the peers that the test bodies build on it.
struct ServeTest : ::testing::Test {
    net::TcpContext context;
};

// The name of the i-th call a test sends.
std::string Method(int i) {
    std::string name = "m";
    name += std::to_string(i);
    return name;
}

// The opening bytes of a connection: one frame holding the name of the service wanted, "room" for
// the one that is there.
net::Bytes Routed(const std::string& route) { return net::frame(net::Bytes(route.begin(), route.end())); }

TEST_F(ServeTest, EverySignalToStopTellsTheConnectionsAndEndsCleanly) {
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        Served served;
        ASSERT_NE(served.port, 0) << served.process.output();
        WirePeer a(context, served.port), b(context, served.port);
        ASSERT_TRUE(a.greet("a"));
        ASSERT_TRUE(b.greet("b"));
        a.send(net::msg::CreateRoom{"sala", 4, true, true, {}, {}});
        ASSERT_TRUE(a.await<net::msg::RoomJoined>());
        // Waiting for the log line makes sure that the signal finds a server with a room open and
        // two players connected.
        ASSERT_TRUE(served.process.lineWith("room sala created", kProcessPatience));

        served.process.signal(sig);
        for (WirePeer* p : {&a, &b}) {
            auto told = p->await<net::msg::Disconnected>();
            ASSERT_TRUE(told);
            EXPECT_EQ(told->cause, "the server is shutting down");
            // The reason has to arrive before the connection closes, so the message is awaited
            // first and the close checked after it.
            EXPECT_TRUE(p->closed());
        }
        EXPECT_EQ(served.process.exitStatus(kProcessPatience), 0) << served.process.output();
        EXPECT_NE(served.process.output().find("stopped"), std::string::npos);
    }
}

TEST_F(ServeTest, BadOptionsAndABusyPortStopItBeforeItServes) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    asio::io_context io;
    // Port 0 lets the system pick a free port. The acceptor stays open until the test ends, so
    // that port is busy when the last case asks for it.
    asio::ip::tcp::acceptor busy(io, {asio::ip::make_address("127.0.0.1"), 0});
    const std::string taken = std::to_string(busy.local_endpoint().port());
    // Status 2 is for options refused as written, 1 for an address or port that cannot be opened.
    // Several values sit just past a limit: 65536 is one above the highest port, 1073741825 is
    // 2^30 + 1, and a dead-after equal to the keep-alive is refused like a shorter one.
    const std::vector<Case> cases = {
        {{"serve", "--port", "65536"}, 2},
        {{"serve", "--port", "-1"}, 2},
        {{"serve", "--port", "12x"}, 2},
        {{"serve", "--port"}, 2},
        {{"serve", "--max-connections", "0"}, 2},
        {{"serve", "--verbose", "1"}, 2},
        {{"serve", "--keep-alive", "0"}, 2},
        {{"serve", "--dead-after", "10s"}, 2},
        {{"serve", "--keep-alive", "2000", "--dead-after", "1500"}, 2},
        {{"serve", "--dead-after", "1000", "--keep-alive", "1000"}, 2},
        {{"serve", "--buffer-entries", "0"}, 2},
        {{"serve", "--buffer-bytes", "-1"}, 2},
        {{"serve", "--buffer-bytes", "1073741825"}, 2},
        {{"serve", "--host", "not-an-address", "--port", "0"}, 1},
        {{"serve", "--port", taken}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        ChildProcess child(GARAGEM_BINARY, c.args);
        EXPECT_EQ(child.exitStatus(kProcessPatience), c.status) << child.output();
        // The word must not appear at all: a server that announced itself and then stopped would
        // fail here.
        EXPECT_EQ(child.output().find("serving"), std::string::npos);
    }
}

TEST_F(ServeTest, ABrokenConnectionIsClosedOrItsMessageDroppedAndTheOthersAreServed) {
    Served served;
    ASSERT_NE(served.port, 0) << served.process.output();
    WirePeer good(context, served.port);
    ASSERT_TRUE(good.greet("good"));

    struct Case {
        const char* what;
        net::Bytes bytes;
        bool closed;
        const char* logged;
    };
    // One past the cap of 65536 is 65537, or 0x00010001; the loop writes it lowest byte first as
    // 01 00 01 00. No body follows, so the server has to refuse on the announced length alone.
    const std::uint32_t over = net::WireLimits::kMaxMessageBytes + 1;
    net::Bytes oversized = Routed("room");
    for (int i = 0; i < 4; ++i) oversized.push_back(static_cast<std::uint8_t>(over >> (8 * i)));
    net::Bytes garbage = Routed("room");
    // The frame itself is sound and only its content is not a message. The stream stays in step,
    // so the message is dropped and the connection lives on.
    const net::Bytes nonsense = net::frame({0xff, 0x01, 0x02, 0x03});
    garbage.insert(garbage.end(), nonsense.begin(), nonsense.end());
    net::Bytes unknown = Routed("files");
    const std::vector<Case> cases = {
        {"a frame over the cap", oversized, true, "a frame over the 65536 bytes allowed"},
        {"a frame that is no message", garbage, false, "dropped a malformed message"},
        {"a service that is not there", unknown, true, "a service that is not here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawSocket bad(served.port);
        bad.write(c.bytes);
        EXPECT_TRUE(served.process.lineWith(c.logged, kProcessPatience)) << served.process.output();
        if (c.closed) {
            EXPECT_TRUE(bad.closedByServer(kProcessPatience));
        }
        // Asked after every case, so a server that stalled on the bad connection is caught at once
        // and with the right trace.
        good.send(net::msg::AskPlayersOnline{});
        EXPECT_TRUE(good.await<net::msg::PlayersOnline>());
    }
    EXPECT_TRUE(served.process.running());
}

TEST_F(ServeTest, ASilentPeerIsCutOffAfterTheSilenceAsked) {
    Served served({"--keep-alive", "100", "--dead-after", "400"});
    ASSERT_NE(served.port, 0) << served.process.output();
    RawSocket silent(served.port);
    // The service is named properly and then nothing more is sent, so silence is the one reason
    // left to close: 400 ms after the last sign of life.
    silent.write(Routed("room"));
    // Well before the ten seconds a peer gets by default.
    EXPECT_TRUE(silent.closedByServer(3s));
    EXPECT_TRUE(served.process.lineWith("no sign of life", kProcessPatience)) << served.process.output();
}

TEST_F(ServeTest, APlayersShareOfTheRoomBufferIsTheOneAsked) {
    struct Case {
        std::vector<std::string> args;
        net::NetValue arg;
        int calls;  // the last of them is one too many
    };
    // With 2 entries, m0 and m1 fit and m2 is refused. With 200 bytes, m0 and its 150 characters
    // fit, while m1 would bring the text alone to 300.
    const std::vector<Case> cases = {
        {{"--buffer-entries", "2"}, std::int32_t{1}, 3},
        {{"--buffer-bytes", "200"}, std::string(150, 'x'), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        Served served(c.args);
        ASSERT_NE(served.port, 0) << served.process.output();
        WirePeer a(context, served.port);
        ASSERT_TRUE(a.greet("a"));
        a.send(net::msg::CreateRoom{"sala", 4, true, true, {}, {}});
        ASSERT_TRUE(a.await<net::msg::RoomJoined>());
        for (int i = 0; i < c.calls; ++i)
            a.send(net::msg::Rpc{net::kFirstSceneView, net::RpcTarget::AllBuffered, Method(i), {c.arg},
                                 net::RpcKeep::Every, ""});
        EXPECT_TRUE(served.process.lineWith(Method(c.calls - 1) + ": its share of the room's buffer is full",
                                            kProcessPatience))
            << served.process.output();
        // The call before the last must have been accepted. Calls are handled in the order sent,
        // so a refusal of it would already be in the log by now.
        EXPECT_EQ(served.process.output().find(Method(c.calls - 2) + ": its share"), std::string::npos);
    }
}

TEST_F(ServeTest, AFloodPastTheConnectionLimitIsRefusedAndTheServerStaysUp) {
    Served served({"--max-connections", "3"});
    ASSERT_NE(served.port, 0) << served.process.output();
    std::vector<std::unique_ptr<WirePeer>> players;
    for (int i = 0; i < 3; ++i) {
        // Three greeted players take up the whole limit before the flood begins.
        players.push_back(std::make_unique<WirePeer>(context, served.port));
        ASSERT_TRUE(players.back()->greet(std::string("p") + std::to_string(i)));
    }
    std::vector<std::unique_ptr<RawSocket>> flood;
    // All 40 are opened before the first is checked, so they press on the server together rather
    // than one at a time.
    for (int i = 0; i < 40; ++i) flood.push_back(std::make_unique<RawSocket>(served.port));
    for (auto& s : flood) EXPECT_TRUE(s->closedByServer(kProcessPatience));
    EXPECT_TRUE(served.process.lineWith("3 connections are open, the most allowed", kProcessPatience));

    for (auto& p : players) {
        p->send(net::msg::AskPlayersOnline{});
        auto online = p->await<net::msg::PlayersOnline>();
        ASSERT_TRUE(online);
        // Still 3: the refused connections were not counted as players, and none of the players
        // was pushed out.
        EXPECT_EQ(online->count, 3);
    }
    // A player who leaves frees a place for the next.
    players.front()->send(net::msg::Goodbye{});
    players.front()->link().close();
    EXPECT_TRUE(served.process.lineWith("closed: goodbye", kProcessPatience));
    // The place comes free once the server has closed that socket, a moment after the
    // goodbye's log line: a newcomer refused before then tries again.
    bool greeted = false;
    const auto end = std::chrono::steady_clock::now() + kProcessPatience;
    while (!greeted && std::chrono::steady_clock::now() < end) {
        // A new peer for each try, as a refused connection cannot be used again; it is gone at the
        // end of the pass and does not hold a place.
        WirePeer next(context, served.port);
        greeted = next.greet("next");
    }
    EXPECT_TRUE(greeted);
    EXPECT_TRUE(served.process.running());
}

}  // namespace
