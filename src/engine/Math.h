/*
 * Defines plain aggregates that are passed by value, with arithmetic done field by field. Equality
 * is exact, with no tolerance, so two results that differ by rounding compare unequal. Vector
 * lengths and distances both go through dot, and a default Quaternion is the identity, so it turns
 * nothing.
 */
#pragma once
// Vectors, rotations and colours: the value types every layer shares.

#include <cmath>

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vector3 operator*(float s, Vector3 a) { return a * s; }
    friend bool operator==(Vector3, Vector3) = default;

    static Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    float magnitude() const { return std::sqrt(dot(*this, *this)); }
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    friend bool operator==(Quaternion, Quaternion) = default;

    // Degrees, applied z, then x, then y (roll, pitch, yaw), as an editor shows them.
    static Quaternion euler(float xDeg, float yDeg, float zDeg);
    // The conjugate, which undoes the rotation at unit length; no division by the squared length
    // takes place.
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Vector3 rotate(Vector3 v) const;
    friend Quaternion operator*(Quaternion a, Quaternion b);
};

struct Color {
    // Opaque black by default, whereas clear() has alpha 0.
    float r = 0, g = 0, b = 0, a = 1;

    friend bool operator==(Color, Color) = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    Vector3 rgb() const { return {r, g, b}; }
};

}  // namespace engine
