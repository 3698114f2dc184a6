/*
 * Sorts the colour keys once on construction, so that evaluate can walk them in order and blend
 * the pair around the given time.
 */
#include "engine/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

float mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

Gradient::Gradient(std::vector<GradientKey> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order and form a hard step from the first
    // one's colour to the last one's.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

Color Gradient::evaluate(float time) const {
    if (keys_.empty()) return Color::white();
    // Written as a negation so that a NaN time also ends here, with the first colour.
    if (!(time > keys_.front().time)) return keys_.front().color;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const GradientKey& a = keys_[i - 1];
        const GradientKey& b = keys_[i];
        if (time > b.time) continue;
        const float span = b.time - a.time;
        // How far the time lies between the two keys: 0.3 between 0.2 and 0.6 gives 0.25.
        const float t = span > 0 ? (time - a.time) / span : 1;
        return {mix(a.color.r, b.color.r, t), mix(a.color.g, b.color.g, t), mix(a.color.b, b.color.b, t),
                mix(a.color.a, b.color.a, t)};
    }
    return keys_.back().color;
}

}  // namespace engine
