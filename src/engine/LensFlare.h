#pragma once
// A lens flare drawn over a light: how bright it shows.

#include "engine/Component.h"

namespace engine {

class LensFlare : public Component {
public:
    float brightness = 1;
};

}  // namespace engine
