#pragma once
// A wheel on a spring: where it meets the ground below it, how fast it turns, and
// where it points. The ground is the flat plane at `groundHeight`.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct WheelHit {
    Vector3 point;
};

class WheelCollider : public Component {
public:
    float radius = 0.35f;
    // How far the wheel can hang below its place.
    float suspensionDistance = 0.3f;
    float motorTorque = 0;
    // Degrees about the wheel's up axis.
    float steerAngle = 0;
    float groundHeight = 0;

    // The wheel touches the ground when the ground is within its travel and radius, straight
    // down its up axis; the hit is the point below its place.
    bool GetGroundHit(WheelHit& hit) const;
    bool isGrounded() const;
    // Revolutions per minute from its body's speed along the wheel's heading.
    float rpm() const;
};

}  // namespace engine
