#pragma once
// A colour gradient: colour keys along 0 to 1, blended linearly between them.

#include <vector>

#include "engine/Math.h"

namespace engine {

struct GradientKey {
    float time = 0;
    Color color;
};

class Gradient {
public:
    Gradient() = default;
    // Keys in any order; they are kept sorted by time.
    explicit Gradient(std::vector<GradientKey> keys);

    const std::vector<GradientKey>& keys() const { return keys_; }

    // Before the first key the first colour, after the last the last; white without keys.
    Color evaluate(float time) const;

private:
    std::vector<GradientKey> keys_;
};

}  // namespace engine
