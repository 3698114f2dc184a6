#pragma once
// A pair of floats: stick axes, screen drags, pitch and yaw.

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vector2, Vector2) = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
};

}  // namespace engine
