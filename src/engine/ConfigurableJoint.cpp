/*
 * Moves a body each physics step by placing its transform directly. With a connected body, follow
 * settles the heading first and then shifts the anchor onto the hitch; without one, roll
 * integrates force and velocity and slows them down. Both write velocity and angularVelocity back
 * to the body, so after a disconnect roll carries on from the speed that follow last measured.
 */
#include "engine/ConfigurableJoint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/World.h"

namespace engine {

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

bool Holds(JointMotion motion) { return motion != JointMotion::Free; }

// The rotation's yaw swapped for another, its pitch and roll kept.
Quaternion WithYaw(Quaternion rotation, float yawDegrees) {
    // Only the difference is applied, about the world's up axis: a heading of 30 degrees asked to
    // be 90 is turned by 60.
    return Quaternion::euler(0, yawDegrees - Yaw(rotation), 0) * rotation;
}

// Moves a value towards zero without crossing it: 0.5 slowed by 0.8 gives 0, and -0.5 slowed by
// 0.2 gives -0.3.
float Slowed(float value, float by) { return value > 0 ? std::max(0.0f, value - by) : std::min(0.0f, value + by); }

// The shorter way round from one heading to another, in degrees.
float Turn(float from, float to) { return std::remainder(to - from, 360.0f); }

}  // namespace

// Measures the forward vector's direction on the ground plane: along +z is 0, along +x is 90.
// Forward pointing straight up or down has no heading and counts as 0.
float Yaw(Quaternion rotation) {
    const Vector3 forward = rotation.rotate({0, 0, 1});
    if (forward.x == 0 && forward.z == 0) return 0;
    return std::atan2(forward.x, forward.z) * kDegrees;
}

void ConfigurableJoint::connect(Rigidbody& body) {
    connected_ = body;
    const Transform& own = transform();
    // Through world space into the other body's local space, so the anchor and the hitch coincide
    // at this moment and the first step finds no gap to close.
    connectedAnchor = body.transform().inverseTransformPoint(own.transformPoint(anchor));
    // Wrapped to the shorter way round: from 170 to -170 degrees is 20, not -340.
    yawOffset_ = Turn(Yaw(body.transform().rotation()), Yaw(own.rotation()));
}

void ConfigurableJoint::disconnect() { connected_ = nullptr; }

void ConfigurableJoint::fixedUpdate() {
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (!body) return;
    if (!body->isKinematic) {
        const float dt = world().clock().fixedDeltaTime();
        if (connected_)
            follow(*body, dt);
        else
            roll(*body, dt);
    }
    // Also done for a kinematic body, which ignores its forces; otherwise they would pile up until
    // it is released.
    body->clearForces();
}

void ConfigurableJoint::follow(Rigidbody& body, float dt) {
    Transform& pose = body.transform();
    const Transform& towing = connected_->transform();
    const Vector3 before = pose.position();
    const float yawBefore = Yaw(pose.rotation());
    const Vector3 hitch = towing.transformPoint(connectedAnchor);

    // About a free up axis the body trails: its centre of mass swings in behind the hitch.
    float yaw = yawBefore;
    if (Holds(angularYMotion)) {
        yaw = Yaw(towing.rotation()) + yawOffset_;
    } else {
        // Read before the body turns: the line from the centre of mass, where the last step left
        // it, to the hitch's new place gives the new heading.
        const Vector3 trailing = pose.transformPoint(body.centerOfMass);
        const Vector3 toHitch = hitch - trailing;
        // Points that nearly coincide give no usable direction, so the old heading stays.
        if (std::abs(toHitch.x) + std::abs(toHitch.z) > 1e-4f &&
            Vector3::distance(pose.transformPoint(anchor), trailing) > 1e-4f) {
            const Vector3 ownForward = pose.rotation().inverse().rotate(pose.transformPoint(anchor) - trailing);
            // The heading of the line to the hitch, less the anchor's own angle as seen from the
            // centre of mass. With the anchor straight ahead that angle is 0, so a hitch at (1, 0,
            // 1) from the centre gives 45 degrees.
            yaw = std::atan2(toHitch.x, toHitch.z) * kDegrees - std::atan2(ownForward.x, ownForward.z) * kDegrees;
        }
    }
    // Must come before the gap is measured, since turning the body moves its anchor.
    pose.setRotation(WithYaw(pose.rotation(), yaw));

    // Along the held axes the anchor goes onto the hitch; along free ones the body keeps its place.
    const Vector3 gap = hitch - pose.transformPoint(anchor);
    const Quaternion axes = configuredInWorldSpace ? Quaternion{} : pose.rotation();
    // The gap is split along the joint's axes so that free ones can be dropped, then turned back
    // to world space.
    Vector3 local = axes.inverse().rotate(gap);
    if (!Holds(xMotion)) local.x = 0;
    if (!Holds(yMotion)) local.y = 0;
    if (!Holds(zMotion)) local.z = 0;
    pose.setPosition(pose.position() + axes.rotate(local));

    // Velocity is what the step really moved: 0.1 m in 0.02 s is 5 m/s. The step length must not
    // be zero.
    body.velocity = (pose.position() - before) * (1 / dt);
    body.angularVelocity = {0, Turn(yawBefore, yaw) / kDegrees / dt, 0};
}

void ConfigurableJoint::roll(Rigidbody& body, float dt) {
    Transform& pose = body.transform();
    // A mass of zero or less counts as 1, which keeps the division valid.
    const float mass = body.mass > 0 ? body.mass : 1;
    Vector3 v = body.velocity + body.force * (dt / mass);
    // Nothing to hold it: a locked axis keeps the body where it is along it.
    const Quaternion axes = configuredInWorldSpace ? Quaternion{} : pose.rotation();
    Vector3 local = axes.inverse().rotate(v);
    if (Holds(xMotion)) local.x = 0;
    if (Holds(yMotion)) local.y = 0;
    if (Holds(zMotion)) local.z = 0;
    v = axes.rotate(local);
    const float across = std::hypot(v.x, v.z);
    if (across > 0) {
        // One factor for x and z keeps the direction while the speed falls, at most to zero: 3 m/s
        // at 0.6 m/s² over 0.02 s loses 0.012, so 0.996 is kept. Vertical speed is not slowed.
        const float kept = std::max(0.0f, across - rollingDeceleration * dt) / across;
        v.x *= kept;
        v.z *= kept;
    }
    body.velocity = v;
    pose.setPosition(pose.position() + v * dt);

    const float spin = Holds(angularYMotion) ? 0 : Slowed(body.angularVelocity.y, turningDeceleration * dt);
    body.angularVelocity = {0, spin, 0};
    // angularVelocity is in radians per second, while euler takes degrees.
    if (spin != 0) pose.setRotation(Quaternion::euler(0, spin * kDegrees * dt, 0) * pose.rotation());
}

}  // namespace engine
