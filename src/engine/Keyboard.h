#pragma once
// The keys of a phone's keyboard: held now, or pressed in this frame. The runner
// or a test presses them; a phone without one provides no Keyboard.

#include <map>

#include "engine/Clock.h"

namespace engine {

enum class Key { Return, KeypadEnter };

class Keyboard {
public:
    explicit Keyboard(const Clock& clock) : clock_(clock) {}

    // Held until released; counts as pressed in the frame that runs next.
    void press(Key key) {
        held_[key] = true;
        pressedFrame_[key] = clock_.frameCount() + 1;
    }
    void release(Key key) { held_[key] = false; }

    bool held(Key key) const {
        auto it = held_.find(key);
        return it != held_.end() && it->second;
    }
    bool pressed(Key key) const {
        auto it = pressedFrame_.find(key);
        return it != pressedFrame_.end() && it->second == clock_.frameCount();
    }

private:
    const Clock& clock_;
    std::map<Key, bool> held_;
    std::map<Key, std::int64_t> pressedFrame_;
};

}  // namespace engine
