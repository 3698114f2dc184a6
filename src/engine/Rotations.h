#pragma once
// Turning helpers: rotations built from an axis or a direction, bounded turns
// and blends, and the damped spring that eases a point toward a goal.

#include "engine/Math.h"

namespace engine {

Vector3 cross(Vector3 a, Vector3 b);
// Zero stays zero: a direction that vanished has no sensible unit vector.
Vector3 normalized(Vector3 v);
Vector3 clampMagnitude(Vector3 v, float maxLength);

Quaternion angleAxis(float degrees, Vector3 axis);
// Looks along `forward` with `up` as near to up as it can; a zero forward is no turn.
Quaternion lookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
// The smallest angle between two rotations, in degrees.
float angle(Quaternion a, Quaternion b);
// Turns by at most `maxDegrees`; lands on `to` when it is nearer.
Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);
// `t` is clamped to [0, 1]; the shorter way round.
Quaternion slerp(Quaternion a, Quaternion b, float t);

// A critically damped spring: `velocity` is its state between calls; a smoothing
// time of 0 lands on the target at once.
Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime);

}  // namespace engine
