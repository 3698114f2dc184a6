/*
 * Works out where a streamed object is and how it moves at a moment its owner sent no state for.
 * `between` blends two timed states, and `ahead` carries a single state on at its velocities. Both
 * turn through the quaternion helpers here, which allow for q and -q being the same rotation.
 * Nothing is kept between calls, so the result depends on the arguments alone.
 */
#include "net/StreamPose.h"

#include <algorithm>
#include <cmath>

namespace net {

namespace {

// Past this gap between two states the owner did not move on a curve we can
// guess from its velocities.
constexpr double kCurvedGap = 0.5;

float dot(engine::Quaternion a, engine::Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

engine::Quaternion scaled(engine::Quaternion q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

engine::Quaternion normalised(engine::Quaternion q) {
    const float length = std::sqrt(dot(q, q));
    return length > 0 ? scaled(q, 1 / length) : engine::Quaternion{};
}

// The rotation by `v`'s length in radians about `v`'s direction.
engine::Quaternion fromRotationVector(engine::Vector3 v) {
    const float angle = v.magnitude();
    if (angle < 1e-9f) return {};
    const float s = std::sin(angle / 2) / angle;
    return {v.x * s, v.y * s, v.z * s, std::cos(angle / 2)};
}

}  // namespace

std::optional<engine::Quaternion> asRotation(engine::Quaternion q) {
    const float lengthSquared = dot(q, q);
    // The finite test comes first because a NaN would pass both range comparisons. The limits are
    // on the squared length, so lengths from about 0.95 to 1.05 are accepted.
    if (!std::isfinite(lengthSquared) || lengthSquared < 0.9f || lengthSquared > 1.1f) return std::nullopt;
    return normalised(q);
}

engine::Quaternion slerp(engine::Quaternion a, engine::Quaternion b, float s) {
    float cosine = dot(a, b);
    // The shorter way round.
    if (cosine < 0) {
        b = scaled(b, -1);
        cosine = -cosine;
    }
    // Nearly equal rotations make the sine below almost zero, and dividing by it would lose all
    // precision or give NaN. A normalised straight blend is indistinguishable at such small
    // angles.
    if (cosine > 0.9995f) {
        return normalised({a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s, a.w + (b.w - a.w) * s});
    }
    const float angle = std::acos(cosine);
    const float wa = std::sin((1 - s) * angle) / std::sin(angle);
    const float wb = std::sin(s * angle) / std::sin(angle);
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float degreesBetween(engine::Quaternion a, engine::Quaternion b) {
    // The absolute value makes q and -q count as equal. The cap at 1 matters because rounding can
    // push the dot product just past it, where acos gives NaN.
    const float cosine = std::min(1.0f, std::abs(dot(normalised(a), normalised(b))));
    return 2 * std::acos(cosine) * 180 / 3.14159265f;
}

engine::Vector3 angularVelocity(engine::Quaternion a, engine::Quaternion b, float seconds) {
    if (seconds <= 0) return {};
    // Multiplying by the inverse on the right leaves the turn about world axes, as `ahead`
    // expects.
    engine::Quaternion turn = normalised(b * a.inverse());
    if (turn.w < 0) turn = scaled(turn, -1);
    const float half = std::acos(std::min(1.0f, turn.w));
    const float sine = std::sin(half);
    if (sine < 1e-6f) return {};
    // The vector part has length sin(half), so dividing by it leaves the unit axis. A quarter turn
    // in 0.5 s: half is 0.785, the sine 0.707, the rate 4.44, and 0.707 * 4.44 gives 3.14 radians
    // per second.
    const float rate = 2 * half / seconds / sine;
    return {turn.x * rate, turn.y * rate, turn.z * rate};
}

StreamPose between(const StreamPose& a, double ta, const StreamPose& b, double tb, double t) {
    const double gap = tb - ta;
    // A standing owner sends the same state again and again.
    const bool standing = a.position == b.position && a.rotation == b.rotation && a.velocity == engine::Vector3{} &&
                          b.velocity == engine::Vector3{} && a.angularVelocity == engine::Vector3{} &&
                          b.angularVelocity == engine::Vector3{};
    // A gap of zero or less would break the division below, so the later state is shown as it is.
    if (gap <= 0 || standing) return b;
    const auto s = static_cast<float>(std::clamp((t - ta) / gap, 0.0, 1.0));
    StreamPose p;
    p.rotation = slerp(a.rotation, b.rotation, s);
    p.angularVelocity = a.angularVelocity + (b.angularVelocity - a.angularVelocity) * s;
    if (gap > kCurvedGap) {
        p.position = a.position + (b.position - a.position) * s;
        // The mean velocity along the line, so that the speed reported agrees with the path shown.
        p.velocity = (b.position - a.position) * static_cast<float>(1 / gap);
        return p;
    }
    // Cubic Hermite: the tangents are the velocities over the gap.
    const auto g = static_cast<float>(gap);
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    p.position = a.position * h00 + a.velocity * (h10 * g) + b.position * h01 + b.velocity * (h11 * g);
    const float d00 = 6 * s2 - 6 * s, d10 = 3 * s2 - 4 * s + 1, d01 = -6 * s2 + 6 * s, d11 = 3 * s2 - 2 * s;
    // The curve's derivative by `s`, divided by the gap to make it per second. The velocity terms
    // already carried a factor `g`, which cancels.
    p.velocity = (a.position * d00 + b.position * d01) * (1 / g) + a.velocity * d10 + b.velocity * d11;
    return p;
}

StreamPose ahead(const StreamPose& a, float seconds) {
    StreamPose p = a;
    p.position = a.position + a.velocity * seconds;
    // The turn goes on the left because the angular velocity is about world axes.
    p.rotation = normalised(fromRotationVector(a.angularVelocity * seconds) * a.rotation);
    return p;
}

}  // namespace net
