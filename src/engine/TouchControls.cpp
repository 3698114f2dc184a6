/*
 * Stores what the on-screen controls were last set to, for game code to read by name, and measures
 * a pad's drag between reads.
 */
#include "engine/TouchControls.h"

namespace engine {

void TouchControls::setAxis(const std::string& name, float value) { axes_[name] = value; }

float TouchControls::axis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void TouchControls::press(const std::string& name) {
    held_[name] = true;
    // A press made during frame 41 reads as pressed in frame 42 alone; release leaves this mark,
    // so a quick tap still counts.
    pressedFrame_[name] = clock_.frameCount() + 1;
}

void TouchControls::release(const std::string& name) { held_[name] = false; }

bool TouchControls::held(const std::string& name) const {
    auto it = held_.find(name);
    return it != held_.end() && it->second;
}

bool TouchControls::pressed(const std::string& name) const {
    auto it = pressedFrame_.find(name);
    return it != pressedFrame_.end() && it->second == clock_.frameCount();
}

void TouchPad::touchDown(Vector2 position) {
    pressed_ = true;
    // Both points start at the touch, so landing elsewhere on the pad is not taken for a drag.
    last_ = current_ = position;
}

void TouchPad::touchMoved(Vector2 position) {
    if (!pressed_) return;
    current_ = position;
}

void TouchPad::touchUp() { pressed_ = false; }

Vector2 TouchPad::takeTouchDist() {
    if (!pressed_) return {};
    const Vector2 dist = current_ - last_;
    last_ = current_;
    return dist;
}

}  // namespace engine
