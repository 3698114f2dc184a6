#include "engine/CapsuleMover.h"

#include <cmath>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

namespace {

// Highest support under the footprint between the old and new feet heights.
std::optional<float> groundBelow(CharacterController& capsule, Vector3 feet, float fromY, float toY) {
    const Transform& self = capsule.transform().root();
    std::optional<float> top;
    for (Collider* c : capsule.world().scenes().findObjectsOfType<Collider>()) {
        if (c->isTrigger || !c->isActiveAndEnabled()) continue;
        // The character's own body and limbs are no ground.
        if (&c->transform().root() == &self) continue;
        const Bounds b = c->worldBounds();
        if (feet.x + capsule.radius < b.min.x || feet.x - capsule.radius > b.max.x) continue;
        if (feet.z + capsule.radius < b.min.z || feet.z - capsule.radius > b.max.z) continue;
        if (b.max.y > fromY || b.max.y < toY) continue;
        if (!top || b.max.y > *top) top = b.max.y;
    }
    return top;
}

}  // namespace

void moveCapsule(CharacterController& capsule, Vector3 motion, float deltaTime) {
    if (!capsule.isActiveAndEnabled()) return;
    Transform& t = capsule.transform();
    const Vector3 from = t.position();
    Vector3 to = from + motion;
    // A small tolerance lets a capsule resting exactly on a top find it again.
    constexpr float kSkin = 0.001f;
    std::optional<float> ground;
    if (motion.y <= 0) ground = groundBelow(capsule, to, from.y + kSkin, to.y - kSkin);
    if (ground) to.y = *ground;
    capsule.isGrounded = ground.has_value();
    t.setPosition(to);
    capsule.velocity = deltaTime > 0 ? (to - from) * (1.0f / deltaTime) : Vector3{};
}

}  // namespace engine
