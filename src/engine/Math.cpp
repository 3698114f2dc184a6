/*
 * Builds rotations from Euler angles, multiplies them and applies them to vectors. The right-hand
 * factor of a product acts first, which is how euler gets its z, x, y order, and rotate takes a
 * unit quaternion.
 */
#include "engine/Math.h"

#include <numbers>

namespace engine {

Quaternion operator*(Quaternion a, Quaternion b) {
    return {
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
        a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
        a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
    };
}

Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
    // Folds in the halving that quaternions need: 90 degrees becomes pi/4, so sine and cosine are
    // both about 0.707.
    constexpr float toHalfRad = std::numbers::pi_v<float> / 360.0f;
    auto axis = [](float half, Vector3 a) {
        float s = std::sin(half);
        return Quaternion{a.x * s, a.y * s, a.z * s, std::cos(half)};
    };
    Quaternion qx = axis(xDeg * toHalfRad, {1, 0, 0});
    Quaternion qy = axis(yDeg * toHalfRad, {0, 1, 0});
    Quaternion qz = axis(zDeg * toHalfRad, {0, 0, 1});
    return qy * qx * qz;
}

Vector3 Quaternion::rotate(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = 2.0f * Vector3{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    Vector3 c{u.y * t.z - u.z * t.y, u.z * t.x - u.x * t.z, u.x * t.y - u.y * t.x};
    return v + w * t + c;
}

}  // namespace engine
