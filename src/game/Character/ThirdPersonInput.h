#pragma once
// The older on-foot input: an on-screen joystick, button and touch pad drive a
// simple third-person control, and a fixed orbit camera looks at the character.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/TouchControls.h"

namespace game {

inline constexpr const char* kTagPersonCam = "PersonCam";

// What the simple control reads each frame.
class ThirdPersonUserControl : public engine::Component {
public:
    float Hinput = 0;
    float Vinput = 0;
    bool Jump = false;
};

class ThirdPersonInput : public engine::Component {
public:
    engine::Ref<engine::Joystick> LeftJoystick;
    engine::Ref<engine::TouchButton> Button;
    engine::Ref<engine::TouchPad> TouchField;
    engine::Ref<ThirdPersonUserControl> Control;
    float CameraAngle = 0;
    float CameraAngleSpeed = 0.2f;
    engine::Ref<engine::GameObject> CameraOK;
    // The driving camera, copied while the character is in a car.
    engine::Ref<engine::GameObject> CarroCameraOK;
    bool personagemON = false;

    void ResetarPHY();

    void start() override;
    void update() override;
};

}  // namespace game
