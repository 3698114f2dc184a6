/*
 * Runs both ends of a framed TCP link over loopback and checks delivery, routing, limits, timeouts
 * and refusals. The fixture's server hands connections that name "room" to a handler that stores
 * them in `accepted`, in the order they come. Tests wait through until(), which alternates between
 * waiting on the shared context and polling the server, because the handler's effects and the
 * server's log are looked for only after a poll. Well-behaved peers come from dial(); RawSocket
 * plays the ones that send bad headers, stay silent or do not read.
 */
#include "net/TcpLink.h"

#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "net/TcpServer.h"
#include "support/RawSocket.h"

namespace {

using namespace std::chrono_literals;

// An upper bound, not a delay: until() returns as soon as its condition holds. Waits that expect
// nothing to happen pass a shorter time, because they run to the end.
constexpr auto kPatience = 5s;

// Byte i is seed + 7i modulo 256, so Message(3, 2) is 2, 9, 16. Neighbouring seeds differ in every
// byte, which exposes swapped or mixed messages; seeds 256 apart give the same content.
net::Bytes Message(std::size_t size, std::uint8_t seed) {
    net::Bytes b(size);
    for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
    return b;
}

net::Bytes Text(const std::string& s) { return net::Bytes(s.begin(), s.end()); }

// A server on a free loopback port whose "room" connections are kept in `accepted`.
struct TcpLinkTest : ::testing::Test {
    // Declared first and so destroyed last, after the server and the links that were made with it.
    net::TcpContext context{2};
    std::unique_ptr<net::TcpServer> server;
    std::vector<std::shared_ptr<net::Link>> accepted;

    // Tests call this again to replace the server from SetUp() with one that has their own
    // options. The port changes with it, so connect after the call, through server->port().
    void listen(net::TcpServer::Options options = {}) {
        auto listening = net::TcpServer::listen(context, options);
        // The text alternative carries the error. It is read only when the assertion fails, since
        // std::get would throw on a variant that holds the server.
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<net::TcpServer>>(listening))
            << std::get<std::string>(listening);
        server = std::move(std::get<std::unique_ptr<net::TcpServer>>(listening));
        server->route("room", [this](std::shared_ptr<net::Link> link) { accepted.push_back(std::move(link)); });
    }
    void SetUp() override { listen(); }

    // The condition is tried before the first wait and again after each poll, and it may have side
    // effects: take() empties a link inside it. False means that the patience ran out.
    bool until(const std::function<bool()>& ready, std::chrono::milliseconds patience = kPatience) {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (!ready()) {
            if (std::chrono::steady_clock::now() > end) return false;
            context.waitForActivity(10ms);
            server->poll();
        }
        return true;
    }
    // Returns before the connection is up. Wait for `accepted` to grow before using the server's
    // end.
    std::shared_ptr<net::TcpLink> dial(net::TcpSettings settings = {}) {
        return net::TcpLink::connect(context, "127.0.0.1", server->port(), "room", settings);
    }
    // Receives from `link` until `count` messages came or the patience ran out.
    std::vector<net::Bytes> take(net::Link& link, std::size_t count) {
        std::vector<net::Bytes> got;
        // The result can be shorter than `count` after a timeout, or longer when one receive()
        // brings extra messages, so callers compare the size or the whole list.
        until([&] {
            for (net::Bytes& b : link.receive()) got.push_back(std::move(b));
            return got.size() >= count;
        });
        return got;
    }
};

using garagem_test::RawSocket;

TEST_F(TcpLinkTest, MessagesCrossBothWaysWholeAndInOrder) {
    auto client = dial();
    // Sent before the socket is up: they wait and go out in order.
    const std::vector<std::size_t> sizes = {1, 3, 4, 5, 1000, 65535, net::WireLimits::kMaxMessageBytes, 17};
    for (std::size_t i = 0; i < sizes.size(); ++i) client->send(Message(sizes[i], static_cast<std::uint8_t>(i)));
    ASSERT_TRUE(until([&] { return accepted.size() == 1; }));
    net::Link& service = *accepted.front();

    const std::vector<net::Bytes> got = take(service, sizes.size());
    ASSERT_EQ(got.size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) EXPECT_EQ(got[i], Message(sizes[i], static_cast<std::uint8_t>(i)));

    for (int i = 0; i < 500; ++i) {
        service.send(Message(40, static_cast<std::uint8_t>(i)));
        service.sendShared(nullptr);  // no message: nothing goes out, not even an empty frame
    }
    // A frame sent for a null message would take a place among these 500 and shift the comparison
    // below.
    const std::vector<net::Bytes> back = take(*client, 500);
    ASSERT_EQ(back.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(back[static_cast<std::size_t>(i)], Message(40, static_cast<std::uint8_t>(i)));
}

TEST_F(TcpLinkTest, WhatArrivedBeforeTheCloseIsStillDelivered) {
    auto client = dial();
    for (int i = 0; i < 20; ++i) client->send(Message(100, static_cast<std::uint8_t>(i)));
    // Closed with the sends perhaps still queued, before the server has even been polled: they
    // have to go out all the same.
    client->close();
    EXPECT_FALSE(client->open());
    ASSERT_TRUE(until([&] { return accepted.size() == 1; }));
    net::Link& service = *accepted.front();
    std::vector<net::Bytes> got;
    // Each round empties the link before asking whether it is open, so messages are collected
    // while the close is on its way.
    ASSERT_TRUE(until([&] {
        for (net::Bytes& b : service.receive()) got.push_back(std::move(b));
        return !service.open();
    }));
    EXPECT_EQ(got.size(), 20u);
}

TEST_F(TcpLinkTest, AConnectionIsHandedOnlyToTheServiceItNames) {
    struct Case {
        const char* route;
        bool handed;
    };
    // "roomx" shows that a name which merely begins with a known one does not match.
    for (const Case& c : {Case{"room", true}, Case{"chat", false}, Case{"", false}, Case{"roomx", false}}) {
        SCOPED_TRACE(c.route);
        accepted.clear();
        server->log().clear();
        RawSocket peer(server->port());
        // An empty route frame is a heartbeat: the peer has then named nothing yet.
        peer.write(net::frame(Text(c.route)));
        if (c.handed) {
            EXPECT_TRUE(until([&] { return accepted.size() == 1; }));
        } else if (std::string(c.route).empty()) {
            // Nothing is expected, so there is no event to wait for and the full 200 ms pass.
            EXPECT_FALSE(until([&] { return !accepted.empty(); }, 200ms));
        } else {
            EXPECT_TRUE(until([&] { return server->log().contains("a service that is not here"); }));
            EXPECT_TRUE(peer.closedByServer(kPatience));
            EXPECT_TRUE(accepted.empty());
        }
    }
}

TEST_F(TcpLinkTest, AFrameOverTheCapClosesThatConnectionAndTheRestGoOn) {
    auto good = dial();
    // Waiting here fixes the good connection as accepted[0] before the bad one dials in.
    ASSERT_TRUE(until([&] { return accepted.size() == 1; }));

    RawSocket bad(server->port());
    // The route, one whole message and the bad header leave in a single write, so the server has
    // to act on the first two before it gives up on the third.
    net::Bytes bytes = net::frame(Text("room"));
    const net::Bytes before = net::frame(Message(10, 1));
    bytes.insert(bytes.end(), before.begin(), before.end());
    // A header that announces one byte more than any message may have.
    const std::uint32_t over = net::WireLimits::kMaxMessageBytes + 1;
    // Low byte first: 65537 goes out as 01 00 01 00.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(over >> (8 * i)));
    bad.write(bytes);
    ASSERT_TRUE(until([&] { return accepted.size() == 2; }));
    EXPECT_TRUE(bad.closedByServer(kPatience));
    EXPECT_TRUE(until([&] { return server->log().contains("a frame over the 65536 bytes allowed"); }));
    // The message complete before the bad header was sent in good faith.
    EXPECT_EQ(take(*accepted[1], 1), std::vector<net::Bytes>{Message(10, 1)});

    good->send(Message(8, 2));
    EXPECT_EQ(take(*accepted[0], 1), std::vector<net::Bytes>{Message(8, 2)});
    accepted[0]->send(Message(8, 3));
    EXPECT_EQ(take(*good, 1), std::vector<net::Bytes>{Message(8, 3)});
}

TEST_F(TcpLinkTest, APeerThatDoesNotReadIsCutOffWithoutHoldingUpTheOthers) {
    net::TcpServer::Options options;
    // Room for about sixteen of the 32 KiB messages sent below.
    options.link.maxQueuedBytes = 512 * 1024;
    listen(options);
    RawSocket deaf(server->port(), 4096);
    deaf.write(net::frame(Text("room")));
    auto reader = dial();
    ASSERT_TRUE(until([&] { return accepted.size() == 2; }));
    net::Link& toDeaf = *accepted[0];
    net::Link& toReader = *accepted[1];

    std::size_t sentToReader = 0;
    std::vector<net::Bytes> got;
    // Far more than the socket buffers and the queue hold together.
    for (int round = 0; round < 400 && toDeaf.open(); ++round) {
        toDeaf.send(Message(32 * 1024, 9));
        toReader.send(Message(64, static_cast<std::uint8_t>(round)));
        ++sentToReader;
        context.waitForActivity(1ms);
        server->poll();
        for (net::Bytes& b : reader->receive()) got.push_back(std::move(b));
    }
    EXPECT_TRUE(until([&] { return !toDeaf.open(); }));
    EXPECT_TRUE(until([&] { return server->log().contains("it does not read"); }));
    EXPECT_TRUE(toReader.open());
    // Asks only for what the loop has not collected yet.
    const std::vector<net::Bytes> rest = take(*reader, sentToReader - got.size());
    got.insert(got.end(), rest.begin(), rest.end());
    EXPECT_EQ(got.size(), sentToReader);
}

TEST_F(TcpLinkTest, ASilentPeerIsTakenForDeadWhileAQuietLinkStaysUp) {
    net::TcpServer::Options options;
    // Thirty heartbeats to a timeout: a loaded machine may hold a few back.
    options.link.heartbeat = 50ms;
    options.link.deadAfter = 1500ms;
    listen(options);
    RawSocket silent(server->port());
    silent.write(net::frame(Text("room")));
    // Nothing to say, but its heartbeats say it is there.
    auto quiet = dial(options.link);
    ASSERT_TRUE(until([&] { return accepted.size() == 2; }));

    EXPECT_TRUE(silent.closedByServer(kPatience));
    EXPECT_TRUE(until([&] { return server->log().contains("no sign of life"); }));
    // Past the dead peer's timeout once more.
    until([] { return false; }, 1800ms);
    EXPECT_TRUE(quiet->open());
    EXPECT_TRUE(accepted[1]->open());
}

TEST_F(TcpLinkTest, ConnectionsPastTheLimitAreRefusedAndTheServerStaysUp) {
    net::TcpServer::Options options;
    options.maxConnections = 3;
    listen(options);
    std::vector<std::shared_ptr<net::TcpLink>> kept;
    for (int i = 0; i < 3; ++i) kept.push_back(dial());
    ASSERT_TRUE(until([&] { return accepted.size() == 3; }));

    std::vector<std::unique_ptr<RawSocket>> flood;
    // These peers send nothing, so they are refused for the limit alone, before naming a service.
    for (int i = 0; i < 20; ++i) flood.push_back(std::make_unique<RawSocket>(server->port()));
    for (auto& peer : flood) EXPECT_TRUE(peer->closedByServer(kPatience));
    EXPECT_TRUE(until([&] { return server->log().count("the most allowed") == 20; }));
    EXPECT_EQ(accepted.size(), 3u);

    // A place freed is a place taken.
    kept.front()->close();
    accepted.front()->receive();
    // The server's count falls although `accepted` still holds the old link, so the late
    // connection becomes the fourth entry.
    ASSERT_TRUE(until([&] { return server->connections() == 2; }));
    auto late = dial();
    ASSERT_TRUE(until([&] { return accepted.size() == 4; }));
    late->send(Message(5, 5));
    EXPECT_EQ(take(*accepted.back(), 1), std::vector<net::Bytes>{Message(5, 5)});
}

TEST_F(TcpLinkTest, ALinkToNowhereClosesWithItsReason) {
    std::uint16_t port = 0;
    {
        // A port that was free a moment ago and has no listener now.
        asio::io_context io;
        // Port 0 lets the system choose a free one. The acceptor closes at the end of the block
        // and leaves the port without a listener.
        asio::ip::tcp::acceptor probe(io, {asio::ip::make_address("127.0.0.1"), 0});
        port = probe.local_endpoint().port();
    }
    // A link comes back even though nobody listens; the failure shows later, through open() and
    // closeReason().
    auto link = net::TcpLink::connect(context, "127.0.0.1", port, "room");
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (link->open() && std::chrono::steady_clock::now() < end) context.waitForActivity(10ms);
    EXPECT_FALSE(link->open());
    EXPECT_NE(link->closeReason().find("cannot connect"), std::string::npos) << link->closeReason();
}

}  // namespace
