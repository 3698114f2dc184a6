/*
 * Steers the character in three steps that its update calls in order: read the input, pass on
 * rotation, movement and jump before the move, then bring the camera rig to the new position after
 * it. The character holds the control rotation; this class adds the drag to it and gives the
 * result to both the camera and the movement direction.
 */
#include "game/Character/MirtaPlayerController.h"

#include "engine/GameObject.h"
#include "engine/Rotations.h"
#include "engine/Transform.h"
#include "game/Character/MirtaCharacter.h"
#include "game/Character/MirtaPlayerCamera.h"
#include "game/Character/MirtaPlayerInput.h"

namespace game::MirtaCharacter {

void PlayerController::Init() { _playerInput = gameObject().getComponent<PlayerInput>(); }

void PlayerController::OnInputUpdate() {
    if (PlayerInput* input = _playerInput.get()) input->UpdateInput();
}

void PlayerController::OnBeforeCharacterMoved() {
    Character* character = _character.get();
    PlayerInput* input = _playerInput.get();
    if (!character || !input) return;

    camInput = input->CameraInput();
    controlRotation = character->GetControlRotation();
    // Pitch is subtracted, so a positive vertical drag lowers the angle: at sensitivity 3, a drag
    // of (2, 1) takes pitch 10, yaw 90 to pitch 7, yaw 96.
    pitchAngle = controlRotation.x - camInput.y * ControlRotationSensitivity;
    yawAngle = controlRotation.y + camInput.x * ControlRotationSensitivity;
    character->SetControlRotation({pitchAngle, yawAngle});
    // Read back because the character wraps and clamps what it is given; using the raw angles
    // would tilt the camera past the pitch limits.
    controlRotation = character->GetControlRotation();
    if (MirtaCharacter::PlayerCamera* camera = PlayerCamera.get()) camera->SetControlRotation(controlRotation);

    // The camera looks along the control rotation; the stick moves on the ground plane.
    const engine::Quaternion look = engine::Quaternion::euler(controlRotation.x, controlRotation.y, 0);
    const engine::Vector3 forward = look.rotate({0, 0, 1});
    const engine::Vector3 right = look.rotate({1, 0, 0});
    // Flattening shortens a tilted vector, so it is normalized again; otherwise looking up or down
    // would slow the walk.
    cameraForward = engine::normalized({forward.x, 0, forward.z});
    cameraRight = engine::normalized({right.x, 0, right.z});
    movementInput = input->MoveInput();
    movementInputNew = engine::clampMagnitude(cameraRight * movementInput.x + cameraForward * movementInput.y, 1);
    character->SetMovementInput(movementInputNew);

    character->SetJumpInput(input->JumpInput());
}

void PlayerController::OnAfterCharacterMoved() {
    Character* character = _character.get();
    MirtaCharacter::PlayerCamera* camera = PlayerCamera.get();
    if (character && camera) camera->SetPosition(character->transform().position());
}

}  // namespace game::MirtaCharacter
