// A finger on a button: it goes down, then lifts; what is held acts between the
// two, and a tap counts only where the finger lifts off a button still usable.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/UI.h"
#include "engine/World.h"

namespace {

// Runs a table of gestures through one parameterised test. Each case acts on a fresh button whose
// three callbacks append a word to a string, and the whole string is compared, so a missing,
// repeated or misplaced callback fails the case. The gesture is a plain function on the button,
// which lets a case change its state between press and release.
struct Case {
    // Becomes the test's name suffix, so googletest needs it unique and free of spaces.
    const char* name;
    std::function<void(engine::Button&)> gesture;
    const char* heard;
};

class ButtonGesture : public ::testing::TestWithParam<Case> {};

TEST_P(ButtonGesture, RunsItsBindingsInTheOrderTheFingerGives) {
    engine::World world;
    engine::Button& b = world.scenes().create("b").addComponent<engine::Button>();
    std::string heard;
    b.onPointerDown.push_back([&] { heard += "down "; });
    b.onPointerUp.push_back([&] { heard += "up "; });
    b.onClick.push_back([&] { heard += "click "; });
    GetParam().gesture(b);
    EXPECT_EQ(heard, GetParam().heard);
    // Holds for every case, including the one that never goes down.
    EXPECT_FALSE(b.pressed());
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, ButtonGesture,
    ::testing::Values(
        Case{"ATap", [](engine::Button& b) { b.click(); }, "down up click "},
        Case{"HeldThenLifted",
             [](engine::Button& b) {
                 b.press();
                 // The repeated press and release add nothing: each word is expected once.
                 b.press();
                 EXPECT_TRUE(b.pressed());
                 b.release();
                 b.release();
             },
             "down up click "},
        Case{"GreyedUnderTheFinger",
             [](engine::Button& b) {
                 b.press();
                 // The press already happened, so up still comes to pair with down; only the click
                 // is lost.
                 b.interactable = false;
                 b.release();
             },
             "down up "},
        Case{"GoneFromTheScreenUnderTheFinger",
             [](engine::Button& b) {
                 b.press();
                 b.gameObject().setActive(false);
                 b.release();
             },
             "down up "},
        Case{"CancelledUnderTheFinger",
             [](engine::Button& b) {
                 b.press();
                 // Cancel and the release after it give one up between them.
                 b.cancel();
                 b.release();
             },
             "down up "},
        Case{"Greyed",
             [](engine::Button& b) {
                 // Greyed before the press, so not even down is heard.
                 b.interactable = false;
                 b.click();
             },
             ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
