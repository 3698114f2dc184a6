#pragma once
// An on-screen button read as held: pressed from pointer down to pointer up.

#include "engine/Component.h"

namespace game {

class FixedButton : public engine::Component {
public:
    bool Pressed = false;

    void OnPointerDown() { Pressed = true; }
    void OnPointerUp() { Pressed = false; }
};

}  // namespace game
