// The on-screen controls as the game reads them: axes and buttons by name, and
// the touch pad's drag per frame.

#include <gtest/gtest.h>

#include "engine/TouchControls.h"
#include "engine/World.h"

namespace {

using engine::Vector2;

// Drives the touch controls by hand and reads them back as a game would. A press counts as held at
// once but as pressed only during the next frame, so the world's clock has to tick between the
// checks; a name that was never set reads as false or 0.
TEST(TouchControls, ButtonsAreHeldUntilReleasedAndPressedForOneFrame) {
    engine::World world;
    engine::TouchControls controls(world.clock());
    world.tick();
    controls.press("Jump");
    EXPECT_TRUE(controls.held("Jump"));
    EXPECT_FALSE(controls.pressed("Jump"));
    world.tick();
    EXPECT_TRUE(controls.pressed("Jump"));
    world.tick();
    EXPECT_FALSE(controls.pressed("Jump"));
    EXPECT_TRUE(controls.held("Jump"));
    controls.release("Jump");
    EXPECT_FALSE(controls.held("Jump"));
    EXPECT_FALSE(controls.held("Slow Motion"));
    EXPECT_EQ(controls.axis("Horizontal"), 0);
}

TEST(TouchControls, TouchPadReportsTheDragSinceTheLastFrameWhilePressed) {
    engine::TouchPad pad;
    pad.touchMoved({5, 5});
    EXPECT_EQ(pad.takeTouchDist(), (Vector2{}));
    // Touching down sets the point drags are measured from, so the way from {5, 5} is not
    // reported.
    pad.touchDown({100, 50});
    EXPECT_EQ(pad.takeTouchDist(), (Vector2{}));
    pad.touchMoved({130, 40});
    // 130 - 100 and 40 - 50. Taking the drag resets it, so a second take gives zero.
    EXPECT_EQ(pad.takeTouchDist(), (Vector2{30, -10}));
    EXPECT_EQ(pad.takeTouchDist(), (Vector2{}));
    pad.touchMoved({120, 40});
    // Lifting the finger discards the drag of -10 that was not yet taken.
    pad.touchUp();
    EXPECT_EQ(pad.takeTouchDist(), (Vector2{}));
}

}  // namespace
