#pragma once
// Small vector helpers of the on-foot character.

#include <algorithm>

#include "engine/Math.h"

namespace game::MirtaCharacter {

struct Util {
    static engine::Vector3 SetX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 SetY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 SetZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    static engine::Vector3 Multiply(engine::Vector3 v, float x, float y, float z) { return {v.x * x, v.y * y, v.z * z}; }
    static engine::Vector3 Multiply(engine::Vector3 v, engine::Vector3 m) { return engine::Vector3::scale(v, m); }
    static engine::Vector3 Clamp(engine::Vector3 v, engine::Vector3 lo, engine::Vector3 hi) {
        return {std::clamp(v.x, lo.x, hi.x), std::clamp(v.y, lo.y, hi.y), std::clamp(v.z, lo.z, hi.z)};
    }
    // An empty source range has no slope: everything maps to the start of the target range.
    static float Remap(float f, float fromMin, float fromMax, float toMin, float toMax) {
        if (fromMax == fromMin) return toMin;
        return (f - fromMin) / (fromMax - fromMin) * (toMax - toMin) + toMin;
    }
};

}  // namespace game::MirtaCharacter
