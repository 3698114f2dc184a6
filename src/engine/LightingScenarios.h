#pragma once
// Baked lighting moods of a scene; one is loaded at a time.

#include "engine/Component.h"

namespace engine {

class LightingScenarios : public Component {
public:
    // -1 until a scenario has been loaded.
    int loaded() const { return loaded_; }
    void load(int scenario) { loaded_ = scenario; }

private:
    int loaded_ = -1;
};

}  // namespace engine
