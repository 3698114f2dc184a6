#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const { return gameObject().getComponentInParent<Rigidbody>(); }

void Collider::onDisable() { world().triggers().colliderDisabled(*this); }

Bounds Collider::worldBounds() const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    Vector3 half;
    switch (shape) {
    case Shape::Box:
        half = Vector3::scale(size, scale) * 0.5f;
        break;
    case Shape::Sphere: {
        float r = radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        half = {r, r, r};
        break;
    }
    case Shape::Capsule: {
        float r = radius * std::max(std::abs(scale.x), std::abs(scale.z));
        half = {r, std::max(r, height * 0.5f * std::abs(scale.y)), r};
        break;
    }
    }
    half = {std::abs(half.x), std::abs(half.y), std::abs(half.z)};
    Vector3 c = t.transformPoint(center);
    Quaternion q = t.rotation();
    Vector3 extent;
    // The box of a rotated box: project each rotated axis.
    for (Vector3 axis : {Vector3{half.x, 0, 0}, Vector3{0, half.y, 0}, Vector3{0, 0, half.z}}) {
        Vector3 r = q.rotate(axis);
        extent = extent + Vector3{std::abs(r.x), std::abs(r.y), std::abs(r.z)};
    }
    return {c - extent, c + extent};
}

}  // namespace engine
