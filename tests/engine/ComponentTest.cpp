// The order in which a component hears about its own life.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/World.h"

#include "Probe.h"

namespace {

using engine::GameObject;
using engine::World;
using engine_test::Count;
using engine_test::Journal;
using engine_test::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ComponentTest, AwakeAndOnEnableRunInsideCreationAndStartBeforeTheFirstFrame) {
    Journal journal;
    World world;
    Probe& probe = world.scenes().create("o").addComponent<Probe>(journal, "p");
    // Frame callbacks are journalled only with this flag on. Tests that leave it off can compare
    // the journal with awake, enable, disable and start calls alone, even after many frames.
    probe.journalFrames = true;
    EXPECT_THAT(journal, ElementsAre("p.awake", "p.onEnable"));

    world.tick();
    world.tick();  // the second frame, at 1/60 s, has no physics step

    EXPECT_THAT(journal, ElementsAre("p.awake", "p.onEnable", "p.start", "p.fixedUpdate", "p.update",
                                     "p.lateUpdate", "p.update", "p.lateUpdate"));
}

TEST(ComponentTest, AwakeWaitsUntilTheObjectIsActiveInTheHierarchy) {
    Journal journal;
    World world;
    GameObject& parent = world.scenes().create("parent");
    parent.setActive(false);
    GameObject& child = world.scenes().create("child", &parent);
    Probe& probe = child.addComponent<Probe>(journal, "p");
    // Frames pass with the parent off to show that neither start nor update reaches the child,
    // although its own active flag was never cleared.
    world.runFrames(3);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(probe.updates, 0);

    // Activating the parent runs the child's awake and onEnable inside this call. Start waits for
    // the next tick, which also gives the first update.
    parent.setActive(true);
    EXPECT_THAT(journal, ElementsAre("p.awake", "p.onEnable"));
    world.tick();
    EXPECT_THAT(journal, ElementsAre("p.awake", "p.onEnable", "p.start"));
    EXPECT_EQ(probe.updates, 1);
}

// One way to take the probe out of play and the step that undoes it. Every row gets the same four
// arguments and uses those it needs, so a single loop can run them all.
struct Switch {
    std::string name;
    std::function<void(GameObject& parent, GameObject& object, GameObject& inactive, Probe&)> off;
    std::function<void(GameObject& parent, GameObject& object, GameObject& inactive, Probe&)> on;
};

TEST(ComponentTest, GoingOffAndOnCallsOnDisableAndOnEnableOnly) {
    const std::vector<Switch> cases = {
        {"object", [](GameObject&, GameObject& o, GameObject&, Probe&) { o.setActive(false); },
         [](GameObject&, GameObject& o, GameObject&, Probe&) { o.setActive(true); }},
        {"parent", [](GameObject& p, GameObject&, GameObject&, Probe&) { p.setActive(false); },
         [](GameObject& p, GameObject&, GameObject&, Probe&) { p.setActive(true); }},
        {"component", [](GameObject&, GameObject&, GameObject&, Probe& c) { c.setEnabled(false); },
         [](GameObject&, GameObject&, GameObject&, Probe& c) { c.setEnabled(true); }},
        {"moved under an inactive parent",
         [](GameObject&, GameObject& o, GameObject& i, Probe&) { o.transform().setParent(&i.transform()); },
         [](GameObject& p, GameObject& o, GameObject&, Probe&) { o.transform().setParent(&p.transform()); }},
    };
    for (const Switch& row : cases) {
        SCOPED_TRACE(row.name);
        Journal journal;
        World world;
        GameObject& parent = world.scenes().create("parent");
        GameObject& inactive = world.scenes().create("inactive");
        inactive.setActive(false);
        GameObject& object = world.scenes().create("object", &parent);
        Probe& probe = object.addComponent<Probe>(journal, "p");
        // Gets awake, onEnable and the single start out of the way, and leaves updates at 1. After
        // the journal is cleared, a repeated awake or start would show up in the lists below.
        world.tick();
        journal.clear();

        row.off(parent, object, inactive, probe);
        EXPECT_THAT(journal, ElementsAre("p.onDisable"));
        EXPECT_FALSE(probe.isActiveAndEnabled());
        world.runFrames(2);
        // Still 1 from the tick before the switch, so the two frames spent off added nothing. The
        // tick after switching on makes it 2.
        EXPECT_EQ(probe.updates, 1);

        row.on(parent, object, inactive, probe);
        world.tick();
        EXPECT_THAT(journal, ElementsAre("p.onDisable", "p.onEnable"));
        EXPECT_EQ(probe.updates, 2);
    }
}

TEST(ComponentTest, ComponentAndObjectBothOffMakeOneOnDisableAndNeedBothOnAgain) {
    Journal journal;
    World world;
    GameObject& object = world.scenes().create("object");
    Probe& probe = object.addComponent<Probe>(journal, "p");
    world.tick();
    journal.clear();

    // This already takes the component out of play. Turning the object off adds no second
    // onDisable, and turning it on again adds no onEnable, because the component's own flag is
    // still off.
    probe.setEnabled(false);
    object.setActive(false);
    object.setActive(true);
    EXPECT_THAT(journal, ElementsAre("p.onDisable"));
    probe.setEnabled(true);
    EXPECT_THAT(journal, ElementsAre("p.onDisable", "p.onEnable"));
}

TEST(ComponentTest, StartWaitsUntilTheComponentIsLiveAndRunsOnce) {
    Journal journal;
    World world;
    GameObject& object = world.scenes().create("object");
    Probe& probe = object.addComponent<Probe>(journal, "p");
    // Disabled before its first frame, so awake and onEnable have run but start has not. Start
    // must be held back, not lost.
    probe.setEnabled(false);
    world.tick();
    EXPECT_EQ(Count(journal, "p.start"), 0);

    probe.setEnabled(true);
    // Going off and on once more before any frame could queue a second start. The three frames
    // that follow must make exactly one, and update each time.
    object.setActive(false);
    object.setActive(true);
    world.runFrames(3);
    EXPECT_EQ(Count(journal, "p.start"), 1);
    EXPECT_EQ(probe.updates, 3);
}

TEST(ComponentTest, ComponentAddedDuringUpdateStartsNextFrame) {
    for (bool sameObject : {false, true}) {
        SCOPED_TRACE(sameObject ? "same object" : "other object");
        Journal journal;
        World world;
        GameObject& other = world.scenes().create("other");
        GameObject& host = world.scenes().create("host");
        Probe* added = nullptr;
        host.addComponent<Probe>(journal, "host").on("update", [&](Probe&) {
            // The host updates on every tick. Without this guard the second one would add another
            // component and its awake would spoil the list expected there.
            if (added) return;
            added = &(sameObject ? host : other).addComponent<Probe>(journal, "new");
            // Set while the host's update is still running, so a start, update or lateUpdate of
            // the new component in this same frame would appear in the first list.
            added->journalFrames = true;
        });

        world.tick();
        EXPECT_THAT(journal, ElementsAre("host.awake", "host.onEnable", "host.start", "new.awake", "new.onEnable"));
        journal.clear();
        world.tick();
        // There is no fixedUpdate in this list because the second frame, at 1/60 s, has no physics
        // step due.
        EXPECT_THAT(journal, ElementsAre("new.start", "new.update", "new.lateUpdate"));
    }
}

// Updates through an override the engine cannot see.
class Quiet : public engine::Component {
public:
    int updates = 0;

private:
    void update() override { ++updates; }
};

TEST(ComponentTest, EachUpdateRunsOnceAFrameWhileComponentsAreAddedDuringIt) {
    Journal journal;
    World world;
    GameObject& first = world.scenes().create("first");
    GameObject& middle = world.scenes().create("middle");
    GameObject& last = world.scenes().create("last");
    Probe& a = first.addComponent<Probe>(journal, "a");
    Probe& b = middle.addComponent<Probe>(journal, "b");
    // Sits behind b on the same object, where a component added during b's update could make the
    // engine skip it or run it twice. Its own counter shows either.
    Quiet& quiet = middle.addComponent<Quiet>();
    Probe& c = last.addComponent<Probe>(journal, "c");
    // Each frame b adds a component to the object before its own, to its own and to the one after.
    constexpr int kFrames = 4;
    // Each entry pairs a new component with the frame that added it. The pointers are read after
    // the run, so components must keep their address while others are added.
    std::vector<std::pair<Probe*, int>> added;
    b.on("update", [&](Probe&) {
        // Three additions in each of four frames give 12, so a correct run reaches the limit just
        // as it ends.
        if (added.size() >= std::size_t(3 * kFrames)) return;  // an update run twice would go on for ever
        for (GameObject* o : {&first, &middle, &last})
            added.emplace_back(&o->addComponent<Probe>(journal, "new"), int(world.clock().frameCount()));
    });

    world.runFrames(kFrames);

    EXPECT_EQ(a.updates, kFrames);
    EXPECT_EQ(b.updates, kFrames);
    EXPECT_EQ(c.updates, kFrames);
    EXPECT_EQ(quiet.updates, kFrames);
    ASSERT_EQ(added.size(), std::size_t(3 * kFrames));
    // A component added in frame 1 gets the 3 frames left, and one added in frame 4 gets none. One
    // update more would mean that it ran in the frame that added it.
    for (const auto& [probe, frame] : added) EXPECT_EQ(probe->updates, kFrames - frame) << "from the frame after";
}

}  // namespace
