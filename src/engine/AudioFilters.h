#pragma once
// Filters on a sound source: a low-pass that muffles it and a distortion.
// Each works while its component is enabled.

#include "engine/Component.h"

namespace engine {

class LowPassFilter : public Component {
public:
    float cutoffFrequency = 5000;
};

class DistortionFilter : public Component {
public:
    // 0 leaves the sound clean, 1 distorts it fully.
    float distortionLevel = 0.5f;
};

}  // namespace engine
