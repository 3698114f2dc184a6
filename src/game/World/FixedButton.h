#pragma once
// An on-screen button read as held: pressed from pointer down to pointer up.

#include "engine/Component.h"

namespace game {

class FixedButton : public engine::Component {
public:
    bool Pressed = false;

    void OnPointerDown() { Pressed = true; }
    void OnPointerUp() { Pressed = false; }
    // A button that leaves the screen under the finger never hears it lift.
    void onDisable() override { Pressed = false; }
};

}  // namespace game
