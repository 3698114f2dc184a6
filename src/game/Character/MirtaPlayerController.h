#pragma once
// The player's steering: the camera drag turns the control rotation, the stick
// moves relative to where the camera looks, and the camera rig follows.

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "game/Character/MirtaController.h"

namespace game::MirtaCharacter {

class PlayerCamera;
class PlayerInput;

class PlayerController : public Controller {
public:
    engine::Ref<MirtaCharacter::PlayerCamera> PlayerCamera;
    // Degrees of turn per unit of camera drag.
    float ControlRotationSensitivity = 3;
    engine::Ref<PlayerInput> _playerInput;

    engine::Vector2 movementInput;
    engine::Vector2 camInput;
    engine::Vector2 controlRotation;
    float pitchAngle = 0;
    float yawAngle = 0;
    engine::Vector3 cameraForward;
    engine::Vector3 cameraRight;
    engine::Vector3 movementInputNew;

    void Init() override;
    void OnInputUpdate() override;
    void OnBeforeCharacterMoved() override;
    void OnAfterCharacterMoved() override;
};

}  // namespace game::MirtaCharacter
