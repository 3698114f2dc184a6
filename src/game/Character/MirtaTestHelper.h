#pragma once
// A tuning aid: fixes the frame rate and toggles slow motion from a button.

#include "engine/Component.h"

namespace game::MirtaCharacter {

inline constexpr const char* kBotaoSlowMotion = "Slow Motion";

class TestHelper : public engine::Component {
public:
    int _targetFrameRate = 60;
    float _slowMotion = 0.1f;

    void awake() override;
    void update() override;
};

}  // namespace game::MirtaCharacter
