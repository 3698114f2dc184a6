// What one peer can cost a server: the messages it has waiting, the share of a
// pump it gets, and how long it may hold a place without greeting or while it
// trickles a frame.

#include <gtest/gtest.h>

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <string>
#include <variant>
#include <vector>

#include "net/TcpLink.h"
#include "net/TcpServer.h"
#include "support/RawSocket.h"

namespace {

using namespace std::chrono_literals;
using garagem_test::RawSocket;

// How long a wait may last before it counts as failed. Waits end as soon as their condition holds,
// so a passing run does not spend this time.
constexpr auto kPatience = 5s;

net::Bytes Text(const std::string& s) { return net::Bytes(s.begin(), s.end()); }

// Eight bytes, the number in the first four, which a 4-byte header turns into a frame of 12. The
// number is in the machine's own byte order, which is fine as it is only compared with another
// result of this function.
net::Bytes Numbered(std::uint32_t n) {
    net::Bytes b(8, 0xAB);
    std::memcpy(b.data(), &n, sizeof n);
    return b;
}

// Members go in reverse order: the accepted links first, then the server, and last the context
// that both run on.
struct TcpBoundsTest : ::testing::Test {
    net::TcpContext context{2};
    std::unique_ptr<net::TcpServer> server;
    std::vector<std::shared_ptr<net::Link>> accepted;

    void listen(net::TcpServer::Options options) {
        auto listening = net::TcpServer::listen(context, options);
        // listen gives either a server or the text of an error. The text is read only when the
        // assertion fails, as std::get would throw on the other kind.
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<net::TcpServer>>(listening))
            << std::get<std::string>(listening);
        server = std::move(std::get<std::unique_ptr<net::TcpServer>>(listening));
        server->route("room", [this](std::shared_ptr<net::Link> link) { accepted.push_back(std::move(link)); });
    }
    // Runs the server until the condition holds. The condition is tried before the first wait and
    // once more before giving up, and it may do work itself, such as receiving. One that is never
    // true simply keeps the server running for the given time.
    bool until(const std::function<bool()>& ready, std::chrono::milliseconds patience = kPatience) {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (!ready()) {
            if (std::chrono::steady_clock::now() > end) return false;
            context.waitForActivity(5ms);
            server->poll();
        }
        return true;
    }
};

// A peer that writes small frames as fast as it can to a service that does not
// read waits in its own socket buffers; once the service reads, it gets them in
// shares, all of them and in order.
TEST_F(TcpBoundsTest, AFloodIsNotReadPastTheInboxBoundAndComesOutInShares) {
    std::atomic<bool> stopping{false};
    net::TcpServer::Options options;
    // 64 waiting messages are just 768 bytes of these 12-byte frames; the rest has to stay in the
    // socket buffers.
    options.link.maxInboxMessages = 64;
    options.link.receiveAtMost = 16;
    options.stopping = &stopping;
    listen(options);
    RawSocket flooder(server->port());
    flooder.write(net::frame(Text("room")));
    ASSERT_TRUE(until([&] { return accepted.size() == 1; }));
    net::Link& link = *accepted.front();

    // Far more than the socket buffers hold: a server that reads it all keeps it all.
    constexpr std::size_t kFlood = 16 * 1024 * 1024;
    net::Bytes flood;
    flood.reserve(kFlood + 12);
    // Whole frames only, so the last one may run past kFlood, which is what the 12 extra bytes are
    // reserved for.
    for (std::uint32_t n = 0; flood.size() < kFlood; ++n) {
        const net::Bytes f = net::frame(Numbered(n));
        flood.insert(flood.end(), f.begin(), f.end());
    }
    // Full buffers then show as would_block, where a blocking write would hang the test.
    flooder.socket.non_blocking(true);
    std::size_t written = 0;
    std::optional<std::chrono::steady_clock::time_point> blockedSince;
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (written < flood.size() && std::chrono::steady_clock::now() < end) {
        asio::error_code error;
        const std::size_t n =
            flooder.socket.write_some(asio::buffer(flood.data() + written, flood.size() - written), error);
        if (error == asio::error::would_block) {
            if (!blockedSince) blockedSince = std::chrono::steady_clock::now();
            // 300 ms without a byte accepted is taken as the server having stopped reading. A
            // write that gets through starts the count again, and the 3 s limit ends the loop in
            // either case.
            if (std::chrono::steady_clock::now() - *blockedSince > 300ms) break;
            std::this_thread::sleep_for(1ms);
            continue;
        }
        ASSERT_FALSE(error) << error.message();
        blockedSince.reset();
        written += n;
    }
    EXPECT_LT(written, flood.size() / 2) << "the server read on past its inbox bound";

    // A stop hands out nothing, whatever waits.
    stopping = true;
    EXPECT_TRUE(link.receive().empty());
    EXPECT_TRUE(link.open());
    stopping = false;

    // The last write may have stopped inside a frame, so only whole ones are expected: 30 bytes
    // would be two frames and half of a third.
    const std::size_t frames = written / 12;
    // Counting from 0 also shows that the empty receive during the stop lost nothing.
    std::uint32_t next = 0;
    std::size_t largest = 0;
    bool inOrder = true;
    EXPECT_TRUE(until([&] {
        const std::vector<net::Bytes> got = link.receive();
        largest = std::max(largest, got.size());
        // After a first mismatch the right side is no longer evaluated, so next stands still and
        // the wait runs out.
        for (const net::Bytes& b : got) inOrder = inOrder && b == Numbered(next++);
        return next >= frames;
    }));
    EXPECT_EQ(next, frames);
    EXPECT_TRUE(inOrder);
    // Equal, not just at most: some receive must have had a full share to give.
    EXPECT_EQ(largest, options.link.receiveAtMost);
}

// Each row a peer that holds its place without playing; the last rows are honest
// and keep theirs.
TEST_F(TcpBoundsTest, PeersThatDoNotGreetOrTrickleAFrameLoseTheirPlace) {
    net::TcpServer::Options options;
    options.link.heartbeat = 50ms;
    // Longer than the 1.5 s a peer is watched, so a peer closed in that time was not closed for
    // being silent.
    options.link.deadAfter = 5s;
    options.link.greetWithin = 400ms;
    options.link.frameWithin = 400ms;
    listen(options);
    const net::Bytes keepAlive = net::frame({});
    const net::Bytes route = net::frame(Text("room"));
    const net::Bytes hello = net::frame(Text("hello"));
    net::Bytes large = net::frame(net::Bytes(2000, 7));

    // then gets the number of the pass, from 0; an empty answer writes nothing.
    struct Case {
        const char* name;
        net::Bytes first;
        // Written every 50 ms, one call after another, while the server is watched.
        std::function<net::Bytes(int)> then;
        const char* logged;  // nothing: it stays
    };
    // The third row shows that naming a service does not count as the first message.
    const std::vector<Case> cases = {
        {"says nothing", {}, [](int) { return net::Bytes(); }, "it sent no first message within 400 ms"},
        {"names no service, only keep-alives", keepAlive, [&](int) { return keepAlive; },
         "it sent no first message within 400 ms"},
        {"names its service, then only keep-alives", route, [&](int) { return keepAlive; },
         "it sent no first message within 400 ms"},
        {"greets, then trickles a frame a byte at a time", [&] {
             // The service's name and a first message in one write, so the greeting is done before
             // the slow frame begins.
             net::Bytes b = route;
             b.insert(b.end(), hello.begin(), hello.end());
             return b;
         }(),
         [&](int i) { return net::Bytes{large[static_cast<std::size_t>(i)]}; }, "was not whole within 400 ms"},
        {"greets, then sends a large frame in quick pieces and keep-alives", [&] {
             net::Bytes b = route;
             b.insert(b.end(), hello.begin(), hello.end());
             return b;
         }(),
         [&](int i) {
             // The frame has 2004 bytes with its header, exactly four pieces of 501. It is whole
             // after pass 3, about 150 ms in and well within the 400 ms.
             if (i >= 4) return keepAlive;
             const auto piece = large.begin() + static_cast<std::ptrdiff_t>(i * 501);
             return net::Bytes(piece, std::min(piece + 501, large.end()));
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several rows expect the same text and the log is not emptied between them, so one more
        // line than before is looked for.
        const std::size_t before = c.logged ? server->log().count(c.logged) : 0;
        RawSocket peer(server->port());
        peer.write(c.first);
        peer.socket.non_blocking(true);
        bool closed = false;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; !closed && std::chrono::steady_clock::now() - start < 1500ms; ++i) {
            asio::error_code error;
            if (net::Bytes more = c.then(i); !more.empty()) asio::write(peer.socket, asio::buffer(more), error);
            std::array<std::uint8_t, 256> sink{};
            while (!error) peer.socket.read_some(asio::buffer(sink), error);
            // Reading goes on until an error. would_block means the connection is still there;
            // another error, from the read or from the write before it, means it is gone.
            closed = error != asio::error::would_block;
            // Keeps the server running for 50 ms, which also sets the pace of the writes.
            until([] { return false; }, 50ms);
        }
        if (c.logged) {
            EXPECT_TRUE(closed);
            EXPECT_TRUE(until([&] { return server->log().count(c.logged) == before + 1; }, 1s));
        } else {
            EXPECT_FALSE(closed);
        }
    }
}

TEST_F(TcpBoundsTest, OneAddressHoldsNoMoreThanItsShareOfPlaces) {
    net::TcpServer::Options options;
    options.maxConnections = 10;
    // Well under the 10 places in all, so the fourth peer is turned away for its address and not
    // because the server is full.
    options.maxPerAddress = 3;
    listen(options);
    // Holds the client ends, so the three places stay taken until one is closed on purpose.
    std::vector<std::shared_ptr<net::TcpLink>> kept;
    for (int i = 0; i < 3; ++i) {
        kept.push_back(net::TcpLink::connect(context, "127.0.0.1", server->port(), "room"));
        kept.back()->send(Text("hello"));
    }
    ASSERT_TRUE(until([&] { return accepted.size() == 3; }));

    RawSocket fourth(server->port());
    EXPECT_TRUE(fourth.closedByServer(kPatience));
    EXPECT_TRUE(until([&] { return server->log().contains("the most one address may hold"); }));
    EXPECT_EQ(server->connections(), 3u);

    // A place given back is a place for the same address again.
    kept.front()->close();
    ASSERT_TRUE(until([&] {
        accepted.front()->receive();
        return server->connections() == 2;
    }));
    auto again = net::TcpLink::connect(context, "127.0.0.1", server->port(), "room");
    again->send(Text("hello"));
    // Closed links stay in the list, so the new one is the fourth. It must also deliver its
    // message, not merely be accepted.
    ASSERT_TRUE(until([&] { return accepted.size() == 4; }));
    EXPECT_TRUE(until([&] { return !accepted.back()->receive().empty(); }));
}

}  // namespace
