// Worlds as devices: several in one process, each with its own slots and
// services, and the current world while one of them runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Sequence.h"
#include "engine/World.h"

#include "Probe.h"

namespace {

using engine::GameObject;
using engine::Sequence;
using engine::World;
using engine_test::Journal;
using engine_test::Probe;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::SizeIs;

// Runs several worlds in one process and checks that they stay apart: services, singletons and the
// current world belong to one world each. Tests note the current world from inside callbacks while
// another world's scope is open, and expect the callback's own world there and the outer one
// afterwards. The rest fix orders that game code can lean on: objects go before services, services
// close in reverse, and frame hooks run between physics and updates.
struct Store {
    std::string device;
};

TEST(WorldTest, TwoWorldsKeepTheirOwnServicesAndSingletons) {
    Journal journal;
    World a("a");
    World b("b");
    a.provide(std::make_unique<Store>(Store{"a"}));
    EXPECT_EQ(b.service<Store>(), nullptr);
    b.provide(std::make_unique<Store>(Store{"b"}));
    EXPECT_EQ(a.service<Store>()->device, "a");
    EXPECT_EQ(b.service<Store>()->device, "b");

    Probe& save = a.scenes().create("SaveController").addComponent<Probe>(journal, "save");
    a.singleton<Probe>() = save;
    EXPECT_EQ(a.singleton<Probe>().get(), &save);
    EXPECT_FALSE(b.singleton<Probe>());

    a.destroy(save.gameObject());
    // The slot is checked after a tick has followed the destroy, and nobody clears it by hand.
    a.tick();
    EXPECT_FALSE(a.singleton<Probe>()) << "a destroyed singleton reads as absent";
}

using Seen = std::vector<std::pair<std::string, World*>>;

// startSequence runs the part before co_await at once and the rest in a later frame. The pointer
// is copied into the coroutine, but the vector it points to has to outlive it.
Sequence NoteCurrent(Seen* seen) {
    seen->emplace_back("sequence", World::currentOrNull());
    co_await engine::nextFrame();
    seen->emplace_back("sequence", World::currentOrNull());
}

Probe::Actions NotingCurrent(Seen& seen) {
    Probe::Actions actions;
    for (const char* hook : {"awake", "onEnable", "start", "fixedUpdate", "update", "lateUpdate", "onDisable",
                             "onDestroy"})
        actions[hook] = [&seen, hook](Probe&) { seen.emplace_back(hook, World::currentOrNull()); };
    return actions;
}

TEST(WorldTest, CurrentWhileATickRunsIsTheTickedWorld) {
    Journal journal;
    Seen seen;
    World a("a");
    World b("b");
    Probe& probe = b.scenes().create("probe").addComponent<Probe>(journal, "probe");
    // Makes the other world current, so a callback that b runs without switching would note a.
    World::Scope outer(a);
    probe.on("start", [&](Probe& p) {
        seen.emplace_back("start", World::currentOrNull());
        p.invoke("Timer", 0, [&] { seen.emplace_back("timer", World::currentOrNull()); });
        p.startSequence(NoteCurrent(&seen));
        b.addFrameHook([&] { seen.emplace_back("frame hook", World::currentOrNull()); });
    });
    probe.on("update", [&](Probe&) { seen.emplace_back("update", World::currentOrNull()); });
    probe.on("onDestroy", [&](Probe&) { seen.emplace_back("onDestroy", World::currentOrNull()); });

    b.tick();
    b.destroy(probe.gameObject());
    b.tick();

    // Each also passes on an empty list, so the count proves that the callbacks ran.
    EXPECT_THAT(seen, SizeIs(7));
    EXPECT_THAT(seen, Each(Pair(testing::_, &b)));
    EXPECT_EQ(World::currentOrNull(), &a);
}

TEST(WorldTest, ScopesNestAndRestore) {
    World a("a");
    World b("b");
    EXPECT_EQ(World::currentOrNull(), nullptr);
    {
        World::Scope first(a);
        {
            World::Scope second(b);
            EXPECT_EQ(&World::current(), &b);
        }
        EXPECT_EQ(&World::current(), &a);
    }
    // Each scope puts back what was current before it, and before the first that was no world.
    EXPECT_EQ(World::currentOrNull(), nullptr);
}

TEST(WorldTest, HooksCalledOutsideATickSeeTheirOwnWorld) {
    Journal journal;
    // Declared before the worlds, because their probes note an onDestroy as the worlds go.
    Seen seen;
    World a("a");
    World b("b");
    World::Scope phoneA(a);
    b.scenes().registerTemplate("Carros/sedan", [&](GameObject& root) {
        root.addComponent<Probe>(journal, "sedan", NotingCurrent(seen));
    });

    Probe& added = b.scenes().create("added").addComponent<Probe>(journal, "added", NotingCurrent(seen));
    GameObject* car = b.scenes().instantiate("Carros/sedan");
    car->setActive(false);
    added.setEnabled(false);
    added.startSequence(NoteCurrent(&seen));

    // Two each of awake and onEnable, two of onDisable, and the first part of the sequence, all
    // without a tick.
    EXPECT_THAT(seen, SizeIs(7));
    EXPECT_THAT(seen, Each(Pair(testing::_, &b)));
    EXPECT_EQ(World::currentOrNull(), &a);
}

struct Service {
    Journal* log;
    std::string name;
    ~Service() { log->push_back(name + " closed"); }
};
// Services are looked up by type, so two types are needed to have two of them in one world.
struct FirstService : Service {};
struct SecondService : Service {};

TEST(WorldTest, ObjectsGoBeforeTheServicesAndServicesGoInReverseOrder) {
    Journal log;
    {
        World world;
        world.provide(std::make_unique<FirstService>(FirstService{{&log, "first"}}));
        world.provide(std::make_unique<SecondService>(SecondService{{&log, "second"}}));
        world.scenes().create("o").addComponent<Probe>(log, "o").on("onDestroy", [&](Probe& p) {
            log.push_back(p.world().service<FirstService>() && p.world().service<SecondService>() ? "services there"
                                                                                                 : "services gone");
        });
        // The temporaries passed to make_unique log "closed" as they die. Clearing here drops
        // those lines and the probe's start-up entries, leaving only the teardown.
        log.clear();
    }
    EXPECT_THAT(log, ElementsAre("o.onDisable", "o.onDestroy", "services there", "second closed", "first closed"));
}

TEST(WorldTest, FrameHooksRunAfterPhysicsAndBeforeUpdatesUntilRemoved) {
    Journal journal;
    World world;
    Probe& probe = world.scenes().create("probe").addComponent<Probe>(journal, "probe");
    probe.journalFrames = true;
    // Declared ahead of the hook, which reads it by reference; the id is assigned before the first
    // frame runs.
    World::HookId first = 0;
    first = world.addFrameHook([&] {
        journal.push_back("first hook");
        // Removes itself while the hooks are being run, and the second hook must still get its
        // turn in that frame.
        world.removeFrameHook(first);
    });
    world.addFrameHook([&] { journal.push_back("second hook"); });
    journal.clear();

    world.runFrames(2);

    // The second frame is too short to reach another physics step, so it has no fixedUpdate.
    EXPECT_THAT(journal, ElementsAre("probe.start", "probe.fixedUpdate", "first hook", "second hook", "probe.update",
                                     "probe.lateUpdate", "second hook", "probe.update", "probe.lateUpdate"));
}

TEST(WorldTest, FrameHookThatAddsHooksRunsOnAndTheNewOnesStartNextFrame) {
    World world;
    int runs = 0;
    // Adding 32 hooks from inside one would make a growing vector move its elements while that
    // hook is still running.
    std::vector<int> later(32);
    world.addFrameHook([&] {
        if (runs++ > 0) return;
        for (std::size_t i = 0; i < later.size(); ++i) world.addFrameHook([&later, i] { ++later[i]; });
    });

    world.runFrames(3);

    EXPECT_EQ(runs, 3);
    // Added during frame 1, they run in frames 2 and 3.
    EXPECT_THAT(later, Each(2));
}

}  // namespace
