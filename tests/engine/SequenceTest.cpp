// Timed sequences: what each wait waits for, one resume a frame, and the owner's
// life bounding the sequence's.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Sequence.h"
#include "engine/World.h"

#include "Probe.h"

namespace {

using engine::GameObject;
using engine::Sequence;
using engine::SequenceWait;
using engine::World;
using engine_test::Journal;
using engine_test::Probe;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using Frames = std::vector<std::int64_t>;
using MakeWait = std::function<SequenceWait(World&)>;

// Runs coroutines that write down the frame count around each wait, so the list of frames shows
// when a sequence started and when it was resumed. Probes own the sequences, which start either
// outside a frame, at frame count 0, or from the owner's first update in frame 1. The coroutines
// take pointers to the test's world and lists, which must stay alive while a sequence is
// suspended. The later tests check what ends a sequence: its owner's deactivation or destruction,
// its own last line, or an exception.
Sequence WaitOnce(SequenceWait wait, World* world, Frames* frames) {
    frames->push_back(world->clock().frameCount());
    co_await wait;
    frames->push_back(world->clock().frameCount());
}

// Writes down each frame it runs in; `freed` is set when its frame is destroyed.
Sequence Loop(MakeWait makeWait, World* world, Frames* frames, bool* freed) {
    // Lives inside the coroutine. The loop never ends by itself, so for a suspended sequence this
    // destructor runs only when the coroutine is destroyed, which makes it a witness that the
    // memory was released and not merely that resuming stopped. A null pointer means the caller
    // does not care.
    struct Guard {
        bool* freed;
        ~Guard() {
            if (freed) *freed = true;
        }
    } guard{freed};
    for (;;) {
        frames->push_back(world->clock().frameCount());
        // Makes a fresh wait on each pass. makeWait is taken by value so that it is kept with the
        // suspended coroutine; a reference to a caller's temporary lambda would dangle after the
        // first wait.
        co_await makeWait(*world);
    }
}

// Starts `sequence` from the owner's first update.
void StartInFirstUpdate(Probe& owner, std::function<Sequence()> sequence) {
    // Captured by copy, because the parameter is gone by the time the first update runs. Whatever
    // the passed function itself captures by reference must still be alive then.
    owner.on("update", [sequence](Probe& p) {
        // Probe raises its counter before running the action, so the first update sees 1, and
        // later updates start nothing.
        if (p.updates == 1) p.startSequence(sequence());
    });
}

TEST(SequenceTest, StartSequenceRunsItUpToItsFirstWait) {
    Journal journal;
    Frames frames;
    World world;
    Probe& owner = world.scenes().create("owner").addComponent<Probe>(journal, "owner");
    // No frame has run yet, so the 0 can only have been written during this call. The sequence's
    // first part runs inside startSequence, not at the next tick.
    owner.startSequence(WaitOnce(engine::nextFrame(), &world, &frames));
    EXPECT_THAT(frames, ElementsAre(0));
    world.tick();
    EXPECT_THAT(frames, ElementsAre(0, 1));
}

TEST(SequenceTest, EachWaitResumesOnItsFrame) {
    struct Case {
        std::string name;
        MakeWait wait;
        std::int64_t frame;  // started in frame 1, at time 0
    };
    // Counting from frame 1, waitFrames(3) ends in frame 4, and wait(0.1) takes six steps of 1/60
    // s and ends in frame 7, the same frame as a timer of that delay. waitUntil resumes in the
    // very frame its condition turns true, not the one after.
    const std::vector<Case> cases = {
        {"nextFrame", [](World&) { return engine::nextFrame(); }, 2},
        {"waitFrames(3)", [](World&) { return engine::waitFrames(3); }, 4},
        {"wait(0.1)", [](World&) { return engine::wait(0.1); }, 7},
        {"waitUntil", [](World& w) { return engine::waitUntil([&w] { return w.clock().frameCount() >= 5; }); }, 5},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Journal journal;
        Frames frames;
        World world;
        Probe& owner = world.scenes().create("owner").addComponent<Probe>(journal, "owner");
        StartInFirstUpdate(owner, [&] { return WaitOnce(row.wait(world), &world, &frames); });
        world.runFrames(10);
        EXPECT_THAT(frames, ElementsAre(1, row.frame));
    }
}

TEST(SequenceTest, ResumesAtMostOncePerFrame) {
    // The last three waits are already satisfied when they are made. Each must still give up the
    // rest of the frame, since Loop would otherwise spin forever inside its first update; and the
    // frame a sequence starts in must not resume it a second time.
    const std::vector<std::pair<std::string, MakeWait>> cases = {
        {"nextFrame", [](World&) { return engine::nextFrame(); }},
        {"waitUntil(true)", [](World&) { return engine::waitUntil([] { return true; }); }},
        {"waitFrames(0)", [](World&) { return engine::waitFrames(0); }},
        {"wait(0)", [](World&) { return engine::wait(0); }},
    };
    for (const auto& [name, wait] : cases) {
        SCOPED_TRACE(name);
        Journal journal;
        Frames frames;
        World world;
        Probe& owner = world.scenes().create("owner").addComponent<Probe>(journal, "owner");
        StartInFirstUpdate(owner, [&] { return Loop(wait, &world, &frames, nullptr); });
        world.runFrames(5);
        EXPECT_THAT(frames, ElementsAre(1, 2, 3, 4, 5));
    }
}

TEST(SequenceTest, StopsWhenItsOwnerIsDeactivatedOrDestroyed) {
    struct Case {
        std::string name;
        std::function<void(GameObject& parent, Probe& owner)> act;
        bool stops;
    };
    const std::vector<Case> cases = {
        {"object deactivated", [](GameObject&, Probe& o) { o.gameObject().setActive(false); }, true},
        {"parent deactivated", [](GameObject& p, Probe&) { p.setActive(false); }, true},
        {"off and on in one frame",
         [](GameObject&, Probe& o) {
             // The object is active again before the next frame, so a check made only when
             // resuming would miss this. Deactivation has to end the sequence as it happens.
             o.gameObject().setActive(false);
             o.gameObject().setActive(true);
         },
         true},
        {"object destroyed", [](GameObject&, Probe& o) { o.world().destroy(o.gameObject()); }, true},
        {"component destroyed", [](GameObject&, Probe& o) { o.world().destroy(o); }, true},
        {"component disabled", [](GameObject&, Probe& o) { o.setEnabled(false); }, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Journal journal;
        Frames frames;
        // Declared before the world so that it outlives it. In the case that does not stop, the
        // loop is still suspended when the world goes out of scope, and its guard may write here
        // then.
        bool freed = false;
        World world;
        GameObject& parent = world.scenes().create("parent");
        Probe& owner = world.scenes().create("owner", &parent).addComponent<Probe>(journal, "owner");
        owner.startSequence(Loop([](World&) { return engine::nextFrame(); }, &world, &frames, &freed));
        world.runFrames(2);

        // Acts between frames, after entries 0, 1 and 2. A stopped sequence must add nothing more,
        // while disabling only the component lets it go on through frames 3, 4 and 5.
        row.act(parent, owner);
        world.runFrames(3);

        if (row.stops) {
            EXPECT_THAT(frames, ElementsAre(0, 1, 2));
            EXPECT_TRUE(freed);
            EXPECT_EQ(world.scheduler().runningSequences(), 0u);
        } else {
            EXPECT_THAT(frames, ElementsAre(0, 1, 2, 3, 4, 5));
        }
    }
}

Sequence Inner(World* world, Journal* journal) {
    journal->push_back("inner 1 @" + std::to_string(world->clock().frameCount()));
    co_await engine::nextFrame();
    journal->push_back("inner 2 @" + std::to_string(world->clock().frameCount()));
}

Sequence Outer(Probe* owner, World* world, Journal* journal) {
    journal->push_back("outer 1 @" + std::to_string(world->clock().frameCount()));
    co_await engine::nextFrame();
    // Inner is started, not awaited: it runs to its first wait within this call, and then Outer
    // carries on without waiting for it to finish.
    owner->startSequence(Inner(world, journal));
    journal->push_back("outer 2 @" + std::to_string(world->clock().frameCount()));
    co_await engine::nextFrame();
    journal->push_back("outer 3 @" + std::to_string(world->clock().frameCount()));
}

TEST(SequenceTest, SequenceStartedInsideASequenceRunsAtOnceAndResumesNextFrame) {
    Journal journal;
    World world;
    Probe& owner = world.scenes().create("owner").addComponent<Probe>(journal, "owner");
    StartInFirstUpdate(owner, [&] { return Outer(&owner, &world, &journal); });
    world.runFrames(4);
    // In frame 2 "inner 1" comes before "outer 2" because starting Inner runs it at once. In frame
    // 3 the order turns round, since Outer was started first and is resumed first.
    EXPECT_THAT(journal, ElementsAreArray({"owner.awake", "owner.onEnable", "owner.start", "outer 1 @1",
                                           "inner 1 @2", "outer 2 @2", "outer 3 @3", "inner 2 @3"}));
    EXPECT_EQ(world.scheduler().runningSequences(), 0u);
}

Sequence Throws(Frames* frames, World* world) {
    frames->push_back(world->clock().frameCount());
    co_await engine::nextFrame();
    // Thrown after a wait, so it comes out of a resume in frame 1 and not out of the startSequence
    // call in the test.
    throw std::runtime_error("sem conexao");
}

TEST(SequenceTest, ThrowingSequenceStopsWithAnErrorAndTheOthersGoOn) {
    Journal journal;
    Frames thrower;
    Frames other;
    World world;
    Probe& owner = world.scenes().create("owner").addComponent<Probe>(journal, "owner");
    // Started ahead of the loop, so the exception in frame 1 comes before the loop's turn. The
    // loop's unbroken 0, 1, 2, 3 shows that the rest of that frame's resumes still took place.
    owner.startSequence(Throws(&thrower, &world));
    owner.startSequence(Loop([](World&) { return engine::nextFrame(); }, &world, &other, nullptr));
    world.runFrames(3);

    EXPECT_THAT(other, ElementsAre(0, 1, 2, 3));
    // The sequence that threw is dropped and only the loop is left. The exception's text must
    // reach the log as an error.
    EXPECT_EQ(world.scheduler().runningSequences(), 1u);
    EXPECT_TRUE(world.log().contains("sem conexao"));
    EXPECT_EQ(world.log().lines().back().level, engine::LogLevel::Error);
}

}  // namespace
