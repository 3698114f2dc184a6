// A phone keeps to the keep-alive and silence timeout its server greets it with:
// a server that sends keep-alives less often than the phone would judge it dead
// keeps its idle phones.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "WirePeer.h"
#include "engine/World.h"
#include "net/NetworkClient.h"
#include "net/TcpLink.h"

namespace {

using namespace std::chrono_literals;
using garagem_test::Served;

TEST(ServeTimingTest, AnIdlePhoneKeepsToTheServersKeepAliveAndSilence) {
    Served served({"--keep-alive", "1500", "--dead-after", "6000"});
    ASSERT_NE(served.port, 0) << served.process.output();
    net::TcpContext context;
    engine::World phone("phone");
    auto& client = phone.provide(std::make_unique<net::NetworkClient>(phone));
    // On its own the phone would take 1 s of silence for a dead server.
    net::TcpSettings own;
    own.heartbeat = 300ms;
    own.deadAfter = 1000ms;
    client.connect(net::TcpLink::connect(context, "127.0.0.1", served.port, "room", own), "phone", "test");
    const auto until = std::chrono::steady_clock::now() + 4s;
    bool welcomed = false;
    while (std::chrono::steady_clock::now() < until) {
        context.waitForActivity(20ms);
        phone.tick();
        welcomed = welcomed || client.connected();
        if (welcomed && !client.connected()) break;
    }
    ASSERT_TRUE(welcomed);
    EXPECT_TRUE(client.connected()) << "the idle phone gave its server up";
}

}  // namespace
