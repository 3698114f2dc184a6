#pragma once
// A step from one point toward another that never overshoots.

#include "engine/Math.h"

namespace engine {

// Lands exactly on `to` when it is within `maxStep`.
inline Vector3 moveTowards(Vector3 from, Vector3 to, float maxStep) {
    const Vector3 delta = to - from;
    const float distance = delta.magnitude();
    if (distance <= maxStep || distance == 0) return to;
    return from + delta * (maxStep / distance);
}

}  // namespace engine
