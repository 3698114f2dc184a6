#pragma once
// Physics records: rigid bodies and box, sphere and capsule colliders.

#include <cstddef>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class TriggerSystem;

class Rigidbody : public Component {
public:
    float mass = 1;
    bool isKinematic = false;
    bool interpolate = false;
    Vector3 velocity;
    Vector3 angularVelocity;
    Vector3 centerOfMass;
    // Pushes added since the body last moved; whatever moves it takes them and clears them.
    Vector3 force;
    Vector3 torque;

    // A push at a world point also turns the body about its centre of mass.
    void addForceAtPosition(Vector3 push, Vector3 position);
    void clearForces() { force = torque = {}; }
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

    ~Collider() override;

    // The body this collider moves with: on its object or a parent.
    Rigidbody* attachedRigidbody() const;
    Bounds worldBounds() const;

    // The trigger step knows a collider while it is enabled and active.
    void onEnable() final;
    void onDisable() final;

private:
    friend class TriggerSystem;

    TriggerSystem* system_ = nullptr;   // set while registered
    std::size_t proxy_ = 0;             // its place in the trigger step's list
    std::uint32_t serial_ = 0;          // names it in its contacts, alike on every run; 0 until registered
    GameObject* bodyObject_ = nullptr;  // the attached body's object, kept while registered
    bool leftOut_ = false;              // its bounds were not finite at the last step
};

}  // namespace engine
