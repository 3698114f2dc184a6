// Clips that a bool plays: each event fires once at its time on the animated
// object, a bool set back stops its clip, and an event may start another.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/AnimationEvents.h"
#include "engine/Animator.h"
#include "engine/World.h"

namespace {

// Plays clips on an Animator by ticking a real World and compares the string that a Listener on
// the same object builds from the events reaching it. Every event adds its name and a space, so
// one comparison checks order and count together. On SatDown the listener sets Seated from inside
// the callback, so its animator pointer must be set before any clip runs.
struct Listener : engine::Component, engine::AnimationEventReceiver {
    std::string heard;
    engine::Animator* animator = nullptr;
    bool receiveAnimationEvent(std::string_view event) override {
        heard += std::string(event) + " ";
        if (event == "SatDown") animator->setBool("Seated", true);
        return true;
    }
};

struct AnimatorClips : ::testing::Test {
    engine::World world;
    engine::GameObject& o = world.scenes().create("character");
    engine::Animator& animator = o.addComponent<engine::Animator>();
    Listener& listener = o.addComponent<Listener>();
    AnimatorClips() {
        listener.animator = &animator;
        // Two entries share GetIn, one for each value the bool can take.
        animator.clips = {{"GetIn", true, {{0.1f, "Open"}, {0.5f, "SatDown"}}},
                          {"Seated", true, {{0.2f, "Close"}}},
                          {"GetIn", false, {{0.1f, "Out"}}}};
    }
    // Counts 60 ticks to a second, so 0.3 gives 18.
    void seconds(float s) {
        for (int f = 0; f < static_cast<int>(s * 60); ++f) world.tick();
    }
};

TEST_F(AnimatorClips, EachEventFiresOnceAtItsTimeAndOneMayStartAnother) {
    animator.setBool("GetIn", true);
    seconds(0.3f);
    EXPECT_EQ(listener.heard, "Open ");
    EXPECT_TRUE(animator.playing());
    // SatDown at 0.5 s starts Seated, whose Close follows 0.2 s later, well inside the 1.3 s run
    // so far.
    seconds(1);
    EXPECT_EQ(listener.heard, "Open SatDown Close ");
    EXPECT_FALSE(animator.playing());
    animator.setBool("GetIn", true);
    seconds(1);
    EXPECT_EQ(listener.heard, "Open SatDown Close ") << "a bool set to what it holds plays nothing again";
}

TEST_F(AnimatorClips, ABoolSetBackStopsItsClipAndPlaysTheOther) {
    animator.setBool("GetIn", true);
    // Past Open at 0.1 s but short of SatDown at 0.5 s, so Seated never starts.
    seconds(0.2f);
    animator.setBool("GetIn", false);
    seconds(1);
    EXPECT_EQ(listener.heard, "Open Out ");
}

TEST_F(AnimatorClips, ClipsTakenAwayWhilePlayingStop) {
    animator.setBool("GetIn", true);
    animator.clips.clear();
    seconds(1);
    EXPECT_EQ(listener.heard, "");
}

}  // namespace
