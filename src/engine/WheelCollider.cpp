/*
 * Tests a wheel against a flat plane by geometry alone; the grounded check and the turning speed
 * both rest on that one query.
 */
#include "engine/WheelCollider.h"

#include <numbers>

#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace engine {

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    const Transform::Pose pose = transform().worldPose();
    const Vector3 up = pose.rotation.rotate({0, 1, 0});
    // A wheel on its side, or upside down, has no ground below it.
    if (up.y <= 1e-4f) return false;
    // Height becomes distance along the tilted axis: 0.5 up with up.y 0.5 is 1 away.
    const float along = (pose.position.y - groundHeight) / up.y;
    // Below the plane the distance is negative: no hit, and `hit` stays untouched.
    if (along < 0 || along > suspensionDistance + radius * pose.scale.y) return false;
    hit.point = pose.position - up * along;
    return true;
}

bool WheelCollider::isGrounded() const {
    WheelHit hit;
    return GetGroundHit(hit);
}

float WheelCollider::rpm() const {
    const Rigidbody* body = gameObject().getComponentInParent<Rigidbody>();
    if (!body || radius <= 0 || !isGrounded()) return 0;
    const Vector3 heading = (transform().rotation() * Quaternion::euler(0, steerAngle, 0)).rotate({0, 0, 1});
    const float speed = Vector3::dot(body->velocity, heading);
    // Negative when rolling backwards; speed 2.2 at radius 0.35 gives about 60.
    return speed / (2 * std::numbers::pi_v<float> * radius) * 60;
}

}  // namespace engine
