#pragma once
// Physics records: rigid bodies and box, sphere and capsule colliders.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody : public Component {
public:
    float mass = 1;
    bool isKinematic = false;
    bool interpolate = false;
    Vector3 velocity;
    Vector3 angularVelocity;
    Vector3 centerOfMass;
};

struct Bounds {
    Vector3 min, max;
    bool intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule };

    Shape shape = Shape::Box;
    Vector3 center;
    Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;    // sphere and capsule
    float height = 2;       // capsule, along y
    bool isTrigger = false;

    // The body this collider moves with: on its object or a parent.
    Rigidbody* attachedRigidbody() const;
    Bounds worldBounds() const;

    void onDisable() override;
};

}  // namespace engine
