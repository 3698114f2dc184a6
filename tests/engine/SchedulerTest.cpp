// Named one-shot timers: when they fire, that they are not merged, cancelling,
// and owners that go away.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/World.h"

#include "Probe.h"

namespace {

using engine::GameObject;
using engine::World;
using engine_test::Journal;
using engine_test::Probe;
using ::testing::ElementsAre;

// Sets named timers on Probe components, steps the world by fixed frames and records which
// callbacks ran, in what order and in which frame. A timer belongs to the component that set it,
// so cancelling goes by owner and name together, and destroying the owner ends its timers. Several
// tests use a coarse frame step to make timers fall due together, since a cancel or destroy made
// earlier in a frame must still stop a timer that is already due in it.
TEST(SchedulerTest, InvokeFiresOnTheFirstFrameAtOrAfterItsDelay) {
    struct Case {
        float frameStep;
        double seconds;
        std::int64_t frame;  // frame n runs at (n - 1) * frameStep
    };
    // At 1/60 s a delay of 0.1 s is six steps and lands on frame 7, while 0.105 s is 6.3 steps and
    // has to wait for frame 8. Delays that are whole numbers of steps also catch rounding: 5 s
    // must fire on frame 301, not slip to 302 because the summed or multiplied step falls a hair
    // short.
    const std::vector<Case> cases = {
        {1.0f / 60, 0, 1},   {1.0f / 60, 1.0 / 60, 2}, {1.0f / 60, 0.1, 7}, {1.0f / 60, 0.105, 8},
        {1.0f / 60, 1, 61},  {1.0f / 60, 5, 301},      {1.0f / 50, 0.1, 6}, {1.0f / 50, 1, 51},
        {1.0f / 50, 10, 501},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.seconds << " s at " << 1 / row.frameStep << " frames a second");
        Journal journal;
        World world;
        world.clock().setFrameStep(row.frameStep);
        Probe& owner = world.scenes().create("owner").addComponent<Probe>(journal, "owner");
        std::vector<std::int64_t> fired;
        owner.invoke("Disparar", row.seconds, [&] { fired.push_back(world.clock().frameCount()); });
        // Runs five frames past the expected one, so a timer that fired again would add a second
        // entry.
        world.runFrames(static_cast<int>(row.frame) + 5);
        EXPECT_THAT(fired, ElementsAre(row.frame));
    }
}

TEST(SchedulerTest, TwoInvokesOfOneNameBothRunUntilCancelled) {
    Journal journal;
    World world;
    Probe& owner = world.scenes().create("owner").addComponent<Probe>(journal, "owner");
    int sounds = 0;
    owner.invoke("Som", 0.1, [&] { ++sounds; });
    owner.invoke("Som", 0.2, [&] { ++sounds; });
    // Far enough for the timer at 0.1 s but not the one at 0.2 s. The name still counts as
    // invoking because one of its two timers is left.
    world.runSeconds(0.15);
    EXPECT_EQ(sounds, 1);
    EXPECT_TRUE(owner.isInvoking("Som"));
    world.runSeconds(0.1);
    EXPECT_EQ(sounds, 2);
    EXPECT_FALSE(owner.isInvoking("Som"));
}

TEST(SchedulerTest, CancelInvokeStopsEveryTimerOfThatNameOnThatOwnerOnly) {
    Journal journal;
    World world;
    Probe& owner = world.scenes().create("owner").addComponent<Probe>(journal, "owner");
    Probe& other = world.scenes().create("other").addComponent<Probe>(journal, "other");
    std::vector<std::string> ran;
    // Two timers share both owner and name, one shares only the owner and one only the name, so
    // cancelling by either alone would remove too much.
    owner.invoke("Som", 0.1, [&] { ran.push_back("owner Som"); });
    owner.invoke("Som", 0.3, [&] { ran.push_back("owner Som"); });
    owner.invoke("Luz", 0.1, [&] { ran.push_back("owner Luz"); });
    other.invoke("Som", 0.1, [&] { ran.push_back("other Som"); });

    owner.cancelInvoke("Som");

    EXPECT_FALSE(owner.isInvoking("Som"));
    EXPECT_TRUE(owner.isInvoking("Luz"));
    EXPECT_TRUE(other.isInvoking("Som"));
    // Runs past the 0.3 s timer as well, so a cancel that stopped only the first "Som" would show
    // up in the list.
    world.runSeconds(0.5);
    EXPECT_THAT(ran, ElementsAre("owner Luz", "other Som"));
}

TEST(SchedulerTest, TimersDueInOneFrameRunInDueOrderThenInInvokeOrder) {
    Journal journal;
    World world;
    // Frames fall at 0 and 0.5 s, so all three timers come due in frame 2. Expected are "a" and
    // "c", tied at 0.1 s and kept in the order they were set, then "b" at 0.3 s, although it was
    // set first.
    world.clock().setFrameStep(0.5f);
    Probe& owner = world.scenes().create("owner").addComponent<Probe>(journal, "owner");
    std::vector<std::string> ran;
    owner.invoke("b", 0.3, [&] { ran.push_back("b"); });
    owner.invoke("a", 0.1, [&] { ran.push_back("a"); });
    owner.invoke("c", 0.1, [&] { ran.push_back("c"); });
    world.runFrames(2);
    EXPECT_THAT(ran, ElementsAre("a", "c", "b"));
}

TEST(SchedulerTest, TimerStoppedByAnEarlierTimerOfTheSameFrameDoesNotRun) {
    struct Case {
        std::string name;
        std::function<void(Probe& later)> stop;
    };
    // A destroyed owner still exists until the end of the frame, so the second case needs the mark
    // itself to stop the timer, not the owner's disappearance.
    const std::vector<Case> cases = {
        {"cancelled", [](Probe& later) { later.cancelInvoke("Depois"); }},
        {"owner destroyed", [](Probe& later) { later.world().destroy(later.gameObject()); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Journal journal;
        World world;
        // Puts both timers in frame 2, with "Antes" due first. "Depois" is thus already due when
        // it is stopped.
        world.clock().setFrameStep(0.5f);
        Probe& first = world.scenes().create("first").addComponent<Probe>(journal, "first");
        Probe& later = world.scenes().create("later").addComponent<Probe>(journal, "later");
        bool ran = false;
        first.invoke("Antes", 0.1, [&] { row.stop(later); });
        later.invoke("Depois", 0.2, [&] { ran = true; });
        world.runFrames(3);
        EXPECT_FALSE(ran);
    }
}

TEST(SchedulerTest, TimersOfADestroyedOwnerNeverRun) {
    // The timer is due in frame 7; the killer updates before the owner does.
    struct Case {
        std::string name;
        std::int64_t frame;
        std::function<void(GameObject& parent, Probe& owner)> kill;
    };
    // In frame 6 the owner is gone before the timer is due. In frame 7 it is only marked, by the
    // killer's update, when the timer's turn comes. The last two cases reach the owner indirectly,
    // through its parent, or remove the component while its object stays.
    const std::vector<Case> cases = {
        {"object, a frame before", 6, [](GameObject&, Probe& o) { o.world().destroy(o.gameObject()); }},
        {"object, same frame", 7, [](GameObject&, Probe& o) { o.world().destroy(o.gameObject()); }},
        {"parent, same frame", 7, [](GameObject& p, Probe& o) { o.world().destroy(p); }},
        {"component, same frame", 7, [](GameObject&, Probe& o) { o.world().destroy(o); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Journal journal;
        World world;
        Probe& killer = world.scenes().create("killer").addComponent<Probe>(journal, "killer");
        GameObject& parent = world.scenes().create("parent");
        Probe& owner = world.scenes().create("owner", &parent).addComponent<Probe>(journal, "owner");
        killer.on("update", [&](Probe& k) {
            if (k.world().clock().frameCount() == row.frame) row.kill(parent, owner);
        });
        bool ran = false;
        owner.invoke("Disparar", 0.1, [&] { ran = true; });
        world.runFrames(10);
        EXPECT_FALSE(ran);
    }
}

TEST(SchedulerTest, TimerStillFiresWhileItsOwnerIsInactive) {
    Journal journal;
    World world;
    GameObject& hud = world.scenes().create("hud");
    Probe& owner = hud.addComponent<Probe>(journal, "hud");
    hud.setActive(false);
    // Set on an object that is already inactive and whose own update no longer runs, so the timer
    // is what brings it back. Deactivation ends a sequence but must not end a timer.
    owner.invoke("ReativarHud", 0.5, [&] { hud.setActive(true); });
    world.runSeconds(0.5);
    EXPECT_TRUE(hud.activeSelf());
}

}  // namespace
