#pragma once
// A two-axis slider: a point in a square, each axis 0 to 1 (a colour picker's
// saturation/value box).

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {

class AreaSlider : public Component {
public:
    std::vector<std::function<void(float x, float y)>> onValueChanged;

    float x() const { return x_; }
    float y() const { return y_; }
    // Clamped to the square; the bindings run only when the point moves.
    void setValue(float x, float y) {
        x = std::clamp(x, 0.0f, 1.0f);
        y = std::clamp(y, 0.0f, 1.0f);
        if (x == x_ && y == y_) return;
        x_ = x;
        y_ = y;
        auto bindings = onValueChanged;
        for (auto& binding : bindings) binding(x_, y_);
    }

private:
    float x_ = 0;
    float y_ = 0;
};

}  // namespace engine
