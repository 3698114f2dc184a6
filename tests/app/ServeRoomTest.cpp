#include <gtest/gtest.h>

#include <signal.h>

#include <set>
#include <thread>

#include "WirePeer.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using garagem_test::ChildProcess;
using garagem_test::Served;
using garagem_test::WirePeer;

// The longest wait for the phone to make its room, and again for its objects to arrive.
constexpr auto kRoad = 20s;
constexpr const char* kRoom = "garagem";

// Joins the runner's room once a phone of it has made the room; what came with
// the join stays in the peer's messages.
std::optional<net::msg::RoomJoined> JoinWhenThere(WirePeer& peer) {
    // The phone may not have made the room yet, so each JoinFailed is answered with another try
    // until the time is up; then the result is empty. The index seen moves on past messages
    // already looked at, so one failure causes one retry and nothing is removed from got.
    const auto end = std::chrono::steady_clock::now() + kRoad;
    std::size_t seen = 0;
    peer.send(net::msg::JoinRoom{kRoom});
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(20ms);
        peer.take();
        for (; seen < peer.got.size(); ++seen) {
            if (auto* j = std::get_if<net::msg::RoomJoined>(&peer.got[seen])) return *j;
            if (std::holds_alternative<net::msg::JoinFailed>(peer.got[seen])) peer.send(net::msg::JoinRoom{kRoom});
        }
    }
    return std::nullopt;
}

TEST(ServeRoomTest, APhoneWhoseProcessIsKilledLeavesTheRoomWithEverythingItHadThere) {
    net::TcpContext context;
    Served served;
    ASSERT_NE(served.port, 0) << served.process.output();
    garagem_test::TempFolder folder;
    ChildProcess phone(GARAGEM_BINARY, garagem_test::PhonesOn(served.port, 1, 600, folder), folder.path().string());

    WirePeer watcher(context, served.port);
    ASSERT_TRUE(watcher.greet("watcher"));
    auto joined = JoinWhenThere(watcher);
    ASSERT_TRUE(joined) << served.process.output() << phone.output();
    const std::int32_t theirs = joined->masterActor;
    ASSERT_NE(theirs, joined->localActor);

    // Their character and car, whether replayed from the buffer or sent live, and their calls.
    std::set<std::int32_t> views;
    const auto end = std::chrono::steady_clock::now() + kRoad;
    bool called = false;
    while ((views.size() < 2 || !called) && std::chrono::steady_clock::now() < end) {
        watcher.take();
        for (const net::Message& m : watcher.got) {
            if (auto* i = std::get_if<net::msg::Instantiated>(&m); i && i->owner == theirs) views.insert(i->viewId);
            if (auto* r = std::get_if<net::msg::RpcArrived>(&m); r && r->sender == theirs) called = true;
        }
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_GE(views.size(), 2u) << phone.output();
    ASSERT_TRUE(called);

    phone.signal(SIGKILL);
    ASSERT_TRUE(watcher.await<net::msg::PlayerLeft>([&](const auto& m) { return m.actor == theirs; }));
    std::set<std::int32_t> destroyed;
    for (const net::Message& m : watcher.got)
        if (auto* d = std::get_if<net::msg::Destroyed>(&m)) destroyed.insert(d->viewId);
    EXPECT_EQ(destroyed, views);
    // The room goes on, with the one left as its master.
    auto master = watcher.await<net::msg::MasterChanged>();
    ASSERT_TRUE(master);
    EXPECT_EQ(master->actor, joined->localActor);

    // A later joiner gets nothing of the player who is gone.
    WirePeer late(context, served.port);
    ASSERT_TRUE(late.greet("late"));
    late.send(net::msg::JoinRoom{kRoom});
    auto lateJoined = late.await<net::msg::RoomJoined>();
    ASSERT_TRUE(lateJoined);
    ASSERT_EQ(lateJoined->players.size(), 2u);
    late.send(net::msg::AskPlayersOnline{});
    ASSERT_TRUE(late.await<net::msg::PlayersOnline>());
    for (const net::Message& m : late.got) {
        if (auto* i = std::get_if<net::msg::Instantiated>(&m)) {
            EXPECT_NE(i->owner, theirs);
        }
        if (auto* r = std::get_if<net::msg::RpcArrived>(&m)) {
            EXPECT_NE(r->sender, theirs);
        }
    }
    EXPECT_TRUE(watcher.await<net::msg::PlayerEntered>());
}

}  // namespace
