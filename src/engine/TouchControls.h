#pragma once
// The phone's on-screen controls as the game reads them: virtual axes and
// buttons by name, fed by joysticks, buttons and touch pads. The runner or a
// test moves them; an axis or button nobody set reads as at rest.

#include <cstdint>
#include <map>
#include <string>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {

class TouchControls {
public:
    explicit TouchControls(const Clock& clock) : clock_(clock) {}

    // Held at their value until set again: a stick's deflection, a drag's pixels this frame.
    void setAxis(const std::string& name, float value);
    float axis(const std::string& name) const;

    // Held until released; counts as pressed in the frame that runs next.
    void press(const std::string& name);
    void release(const std::string& name);
    bool held(const std::string& name) const;
    bool pressed(const std::string& name) const;

private:
    const Clock& clock_;
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, bool, std::less<>> held_;
    std::map<std::string, std::int64_t, std::less<>> pressedFrame_;
};

// A stick on the screen: two axes, each in [-1, 1].
class Joystick : public Component {
public:
    Vector2 direction;
    float horizontal() const { return direction.x; }
    float vertical() const { return direction.y; }
};

// A button on the screen, held while a finger is on it.
class TouchButton : public Component {
public:
    bool pressed = false;
};

// A drag area: while pressed, how far its touch moved in pixels since the last frame.
class TouchPad : public Component {
public:
    void touchDown(Vector2 position);
    // The touch that pressed it moved, or a pointer stands in once that touch is gone.
    void touchMoved(Vector2 position);
    void touchUp();
    bool pressed() const { return pressed_; }
    // Call once a frame: the drag since the previous frame, zero while released.
    Vector2 takeTouchDist();

private:
    bool pressed_ = false;
    Vector2 last_;
    Vector2 current_;
};

}  // namespace engine
