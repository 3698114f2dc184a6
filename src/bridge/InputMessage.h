#pragma once
// What a tab sends: a finger on a widget of its phone's screen, or the phone's
// on-screen controls (stick axes and held buttons). Widgets are named by the
// stable number the view gave their object.

#include <string>
#include <variant>

#include "bridge/ObjectIds.h"

namespace bridge {

struct Tap {
    ObjectId id = 0;
};
// A finger that stays on a button (jump, horn) and lifts later.
struct Press {
    ObjectId id = 0;
};
struct Release {
    ObjectId id = 0;
};
struct Slide {
    ObjectId id = 0;
    double value = 0;
};
struct SetToggle {
    ObjectId id = 0;
    bool on = false;
};
// Focus, the whole text typed, the end of editing; `enter` when the editing ended on
// the Return key, which some fields take as "send".
struct TypeText {
    ObjectId id = 0;
    std::string text;
    bool enter = false;
};
struct Axis {
    std::string name;
    double value = 0;
};
struct ControlButton {
    std::string name;
    bool down = false;
};

using InputMessage = std::variant<Tap, Press, Release, Slide, SetToggle, TypeText, Axis, ControlButton>;

}  // namespace bridge
