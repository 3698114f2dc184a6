#pragma once
// Sweeps a sphere through a world's solid colliders and reports the nearest hit.

#include <cstdint>
#include <optional>

#include "engine/Math.h"

namespace engine {

class Collider;
class World;

// One bit per object layer.
using LayerMask = std::uint32_t;
inline constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < 32 ? LayerMask{1} << layer : 0; }

struct SphereCastHit {
    float distance = 0;
    Collider* collider = nullptr;
};

// Active, enabled, non-trigger colliders on a layer in `mask` are hit; a collider
// the sphere already overlaps at `origin` is passed through, as the caster stands in
// it. Boxes and capsules are swept as their world bounds, spheres exactly.
std::optional<SphereCastHit> sphereCast(World& world, Vector3 origin, float radius, Vector3 direction,
                                        float maxDistance, LayerMask mask);

}  // namespace engine
