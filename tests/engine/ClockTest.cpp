// Simulated time as a world runs it: frames, physics steps and runSeconds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/World.h"

#include "Probe.h"

namespace {

using engine::World;
using engine_test::Journal;
using engine_test::Probe;
using ::testing::ElementsAre;

TEST(ClockTest, FramesCountFromOneAtSixtyASecondWithFivePhysicsStepsInSix) {
    Journal journal;
    World world;
    Probe& probe = world.scenes().create("probe").addComponent<Probe>(journal, "probe");
    std::vector<std::int64_t> frames;
    std::vector<int> stepsPerFrame;
    int stepsBefore = 0;
    // Physics steps run before update in a frame, so the difference from the last count is the
    // number of steps this frame made.
    probe.on("update", [&](Probe& p) {
        frames.push_back(p.world().clock().frameCount());
        stepsPerFrame.push_back(p.fixedUpdates - stepsBefore);
        stepsBefore = p.fixedUpdates;
    });

    world.runFrames(12);

    EXPECT_THAT(frames, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
    // Steps fall due each 1/50 s and frame n runs at (n - 1)/60 s, so floor((n - 1) * 50 / 60) + 1
    // steps are done by then. Frame 2 gives floor(0.83) + 1 = 1, no new step, and frame 3 gives
    // floor(1.67) + 1 = 2, one new step.
    EXPECT_THAT(stepsPerFrame, ElementsAre(1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1));
    EXPECT_NEAR(world.clock().time(), 11.0 / 60, 1e-6);

    world.runFrames(6000 - 12);
    EXPECT_EQ(probe.fixedUpdates, 5000) << "5 steps per 6 frames, also after a long run";
}

TEST(ClockTest, RunSecondsAdvancesTheClockBySecondsOfFrames) {
    // The seconds asked for are unscaled: half speed still runs 60 frames, but 25 steps, and a
    // pause keeps the updates going with no steps.
    struct Case {
        std::string name;
        float frameStep;
        float timeScale;
        int frames;
        int physicsSteps;
        double gameSeconds;
    };
    const std::vector<Case> cases = {
        {"normal", 1.0f / 60, 1, 60, 50, 1},
        {"slow motion", 1.0f / 60, 0.5f, 60, 25, 0.5},
        {"paused", 1.0f / 60, 0, 60, 0, 0},
        {"fifty frames a second", 1.0f / 50, 1, 50, 50, 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Journal journal;
        World world;
        world.clock().setFrameStep(row.frameStep);
        Probe& probe = world.scenes().create("probe").addComponent<Probe>(journal, "probe");
        // Taken out of the measurement because it adds no time. Otherwise 60 frames would move the
        // clock by 59/60 s instead of 1.
        world.tick();  // the first frame runs at time 0
        world.clock().setTimeScale(row.timeScale);
        int updates = probe.updates;
        int steps = probe.fixedUpdates;
        double time = world.clock().time();

        world.runSeconds(1);

        EXPECT_EQ(probe.updates - updates, row.frames);
        EXPECT_EQ(probe.fixedUpdates - steps, row.physicsSteps);
        EXPECT_NEAR(world.clock().time() - time, row.gameSeconds, 1e-5);
    }
}

}  // namespace
