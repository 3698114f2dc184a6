#pragma once
// One trailer wheel: the collider that meets the ground and the model that is
// placed on it each frame, with the smoothed spring travel and the spin so far.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/WheelCollider.h"

namespace game {

struct TrailerWheel {
    engine::Ref<engine::WheelCollider> wheelCollider;
    engine::Ref<engine::GameObject> wheelModel;
    // 1 is the fully compressed end of the travel.
    float compression = 0;
    // Degrees.
    float wheelRotation = 0;

    void AddTorque(float torque) {
        if (wheelCollider) wheelCollider->motorTorque = torque;
    }
};

}  // namespace game
