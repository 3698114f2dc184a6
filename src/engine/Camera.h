#pragma once
// A camera's lens: how wide it sees and how far it draws.

#include "engine/Component.h"

namespace engine {

class Camera : public Component {
public:
    // Vertical, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    // Metres; nothing beyond it is drawn.
    float farClipPlane = 1000;
};

}  // namespace engine
