#pragma once
// The capsule that walks a character: moves it, and may push other bodies.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

class CharacterController : public Component {
public:
    float radius = 0.3f;
    float height = 1.8f;
    // Off, the capsule neither pushes nor is pushed by other bodies.
    bool detectCollisions = true;
    bool isGrounded = true;
    Vector3 velocity;

    // Moves by a world offset; a disabled controller does not move.
    void move(Vector3 motion) {
        if (!isActiveAndEnabled()) return;
        transform().setPosition(transform().position() + motion);
    }
};

}  // namespace engine
