/*
 * Ties colliders to their world's trigger system, turns off-centre pushes into force and torque,
 * and computes world-space boxes for colliders. A collider joins the trigger system when enabled,
 * leaves it when disabled, and on destruction leaves it if still registered.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Collider::~Collider() {
    if (system_) system_->forget(*this);
}

void Rigidbody::addForceAtPosition(Vector3 push, Vector3 position) {
    const Vector3 arm = position - transform().transformPoint(centerOfMass);
    force = force + push;
    // The cross product arm x push: a push of (0, 0, 1) at arm (1, 0, 0) adds torque (0, -1, 0),
    // and one through the centre of mass adds none.
    torque = torque + Vector3{arm.y * push.z - arm.z * push.y, arm.z * push.x - arm.x * push.z,
                              arm.x * push.y - arm.y * push.x};
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().getComponentInParent<Rigidbody>(); }

void Collider::onEnable() { world().triggers().add(*this); }

void Collider::onDisable() { world().triggers().remove(*this); }

Bounds Collider::worldBounds() const {
    const Transform::Pose pose = transform().worldPose();
    const Vector3 scale = pose.scale;
    Vector3 half;
    switch (shape) {
    case Shape::Box:
        half = Vector3::scale(size, scale) * 0.5f;
        break;
    case Shape::Sphere: {
        // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 at
        // scale (1, 2, 3) becomes 1.5.
        float r = radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        half = {r, r, r};
        break;
    }
    case Shape::Capsule: {
        float r = radius * std::max(std::abs(scale.x), std::abs(scale.z));
        // The half height never drops below the radius, so a short capsule is bounded as a sphere.
        half = {r, std::max(r, height * 0.5f * std::abs(scale.y)), r};
        break;
    }
    }
    // A mirrored box has negative half sizes here, which would put min above max.
    half = {std::abs(half.x), std::abs(half.y), std::abs(half.z)};
    // The rotation as the images of the three axes, so that each is worked out once.
    const Quaternion q = pose.rotation;
    const Vector3 ax{1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z), 2 * (q.x * q.z - q.w * q.y)};
    const Vector3 ay{2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z + q.w * q.x)};
    const Vector3 az{2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x), 1 - 2 * (q.x * q.x + q.y * q.y)};
    // The centre offset is scaled first, then rotated and moved with the pose.
    const Vector3 local = Vector3::scale(scale, center);
    const Vector3 c = pose.position + ax * local.x + ay * local.y + az * local.z;
    // The box of a rotated box: project each rotated axis.
    const Vector3 extent{std::abs(ax.x) * half.x + std::abs(ay.x) * half.y + std::abs(az.x) * half.z,
                         std::abs(ax.y) * half.x + std::abs(ay.y) * half.y + std::abs(az.y) * half.z,
                         std::abs(ax.z) * half.x + std::abs(ay.z) * half.y + std::abs(az.z) * half.z};
    return {c - extent, c + extent};
}

}  // namespace engine
