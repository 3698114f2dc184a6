#pragma once
// Events that animations fire by name, delivered to the components of the
// animated object that receive that name.

#include <cstddef>
#include <string_view>

namespace engine {

class GameObject;

// Mixed into a component that receives animation events.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // True when this receiver has an entry of that name (and ran it).
    virtual bool receiveAnimationEvent(std::string_view event) = 0;
};

// Runs the event on every live receiver of the object, switched on or not; an event nobody receives
// is logged as an error, as a clip that names a missing entry is a content fault.
// Returns how many receivers ran it.
std::size_t fireAnimationEvent(GameObject& object, std::string_view event);

}  // namespace engine
