#pragma once
// A scroll bar: where along its content a scroll view stands, 0 to 1, and whether
// a finger is holding it (dragging the bar or the content it scrolls).

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Scrollbar : public Component {
public:
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return value_; }
    // Clamped to 0 to 1; the bindings run only when the value changes.
    void setValue(float value) {
        value = std::clamp(value, 0.0f, 1.0f);
        if (value == value_) return;
        value_ = value;
        auto bindings = onValueChanged;
        for (auto& binding : bindings) binding(value_);
    }

    bool held() const { return held_; }
    void press() { held_ = true; }
    void release() { held_ = false; }

private:
    float value_ = 0;
    bool held_ = false;
};

}  // namespace engine
