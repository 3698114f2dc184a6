#pragma once
// A streamed object's pose and motion, and the arithmetic copies need to show it
// between two states or a little past the last one.

#include <optional>

#include "engine/Math.h"

namespace net {

struct StreamPose {
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 velocity;         // metres per second
    engine::Vector3 angularVelocity;  // radians per second about world axes
};

// The pose at `t` between `a` (at `ta`) and `b` (at `tb`, later): a cubic through
// both positions that leaves and arrives with their velocities, so a copy follows a
// turn instead of cutting it; over a long gap the velocities mean little and the
// path is a straight line. Rotations turn evenly between the two.
StreamPose between(const StreamPose& a, double ta, const StreamPose& b, double tb, double t);
// `a` carried on for `seconds` at its velocities.
StreamPose ahead(const StreamPose& a, float seconds);

// The unit rotation `q` stands for; nothing when it is too far from unit length to
// be one (a zero quaternion, or one scaled past rounding).
std::optional<engine::Quaternion> asRotation(engine::Quaternion q);
engine::Quaternion slerp(engine::Quaternion a, engine::Quaternion b, float s);
// The angle in degrees that turns `a` into `b`, 0 to 180.
float degreesBetween(engine::Quaternion a, engine::Quaternion b);
// The rotation from `a` to `b` over `seconds` as an angular velocity.
engine::Vector3 angularVelocity(engine::Quaternion a, engine::Quaternion b, float seconds);

}  // namespace net
