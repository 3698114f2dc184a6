/*
 * Builds, measures and blends rotations, and eases points with a damped spring. Angles enter and
 * leave in degrees; radians stay inside. rotateTowards measures the gap with angle and passes
 * slerp the fraction it may cover. smoothDamp keeps no state of its own, so the caller must hand
 * back the same velocity on each call.
 */
#include "engine/Rotations.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quaternion unit(Quaternion q) {
    const float n = std::sqrt(dot(q, q));
    // A zero quaternion cannot be scaled to unit length, so the identity takes its place.
    if (n == 0) return {};
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace

Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 normalized(Vector3 v) {
    const float m = v.magnitude();
    // Shorter vectors count as zero, so rounding noise is not blown up into a direction.
    if (m < 1e-5f) return {};
    return v * (1.0f / m);
}

Vector3 clampMagnitude(Vector3 v, float maxLength) {
    const float m = v.magnitude();
    // The zero test matters when maxLength is negative: it prevents a division by zero.
    if (m <= maxLength || m == 0) return v;
    return v * (maxLength / m);
}

Quaternion angleAxis(float degrees, Vector3 axis) {
    const Vector3 a = normalized(axis);
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quaternion lookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = normalized(forward);
    if (f == Vector3{}) return {};
    Vector3 r = normalized(cross(up, f));
    // Looking straight along `up`: any right-hand axis will do.
    if (r == Vector3{}) r = normalized(cross(f, Vector3{0, 0, 1}));
    // Reached when forward lies along z as well, which makes the second cross product vanish too.
    if (r == Vector3{}) r = {1, 0, 0};
    const Vector3 u = cross(f, r);
    // Columns r, u, f of the rotation matrix, turned into a quaternion.
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    // Each branch solves first for a component large enough to divide by. A half turn about y has
    // trace -1 and u.y = 1, so the third branch gets s = 4 and q = (0, 1, 0, 0).
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return unit(q);
}

float angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value; the cap at 1 keeps rounding from
    // making acos return NaN.
    const float d = std::min(std::fabs(dot(unit(a), unit(b))), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

Quaternion slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    a = unit(a);
    b = unit(b);
    float d = dot(a, b);
    // Negating b keeps its rotation but puts it on the shorter arc from a.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Below about 3.6 degrees of turn sin(theta) gets too small to divide by well, so a straight
    // blend is renormalised instead.
    if (d > 0.9995f) {
        return unit({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    const float theta = std::acos(d);
    const float sa = std::sin((1 - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float total = angle(from, to);
    if (total <= maxDegrees || total == 0) return unit(to);
    // With 90 degrees to go and a limit of 30, the fraction is 1/3.
    return slerp(from, to, maxDegrees / total);
}

Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
    if (smoothTime <= 0 || deltaTime <= 0) {
        // A zero time step alone leaves both the point and its velocity as they were.
        if (smoothTime <= 0) velocity = {};
        return smoothTime <= 0 ? target : current;
    }
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 result = target + (change + temp) * decay;
    // Never past the goal: a spring that overshoots would shake the camera.
    if (Vector3::dot(target - current, result - target) > 0) {
        result = target;
        // Speed left over here would carry the next call past the target.
        velocity = {};
    }
    return result;
}

}  // namespace engine
