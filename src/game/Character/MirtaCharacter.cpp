/*
 * Turns input into motion on the character's capsule, once per frame and only on the character
 * this device owns. While walking is allowed, update lets the controller read the input and hand
 * it in through the setters, derives the two speeds from it, moves and turns the body, then
 * informs the controller and the animator. The order matters: the speeds use this frame's input,
 * and what runs after the move sees the position already reached. The grounded flag left by one
 * move decides how the next frame treats gravity and jumping.
 */
#include "game/Character/MirtaCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/CapsuleMover.h"
#include "engine/Rotations.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/Character/MirtaCharacterAnimator.h"
#include "game/Character/MirtaController.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/GameController.h"
#include "net/NetworkView.h"

namespace game::MirtaCharacter {

namespace {

// Lands exactly on the target once it is within one step: from 7.9 to 8 with a step of 0.5 gives
// 8, so a speed settles instead of swinging around its target.
float moveTowards(float from, float to, float maxStep) {
    if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

}  // namespace

void Character::awake() {
    podeAndar = true;
    podePular = true;
    _characterController = gameObject().getComponent<engine::CharacterController>();
    _controller = gameObject().getComponent<Controller>();
    _characterAnimator = gameObject().getComponent<CharacterAnimator>();
}

void Character::start() {
    if (GameController* game = GameController::instance()) DanceButton = game->playerComponentes.DanceButton;
    ativarBntDance = true;
    // An object that never joined a room is this device's own.
    const auto* view = gameObject().getComponent<net::NetworkView>();
    isMine = !view || view->isMine();
}

void Character::update() {
    if (!isMine) return;
    if (podeAndar) {
        const float dt = world().clock().deltaTime();
        if (Controller* c = _controller.get()) {
            c->OnInputUpdate();
            c->OnBeforeCharacterMoved();
        }
        UpdateHorizontalSpeed(dt);
        UpdateVerticalSpeed(dt);
        Move(dt);
        if (Controller* c = _controller.get()) c->OnAfterCharacterMoved();
        if (CharacterAnimator* a = _characterAnimator.get()) a->UpdateState();
    }
    // Stands outside the podeAndar block, so the button keeps following the ground state while
    // walking is off. It is set on every update, so a change made elsewhere lasts one frame;
    // clearing ativarBntDance keeps it hidden.
    if (engine::GameObject* button = DanceButton.get()) {
        const engine::CharacterController* capsule = _characterController.get();
        // A character in a seat is switched off: a passenger keeps this HUD, without the dance.
        const PersonagemController* proprio = PersonagemController::instance();
        const bool aPe = !proprio || proprio->valorCharacter == 0;
        button->setActive(capsule && capsule->isGrounded && ativarBntDance && aPe);
    }
}

void Character::UpdateHorizontalSpeed(float deltaTime) {
    movementInput = engine::clampMagnitude(_movementInput, 1);
    // With the default settings half a stick aims at 0.5 * 8 = 4, and full speed from rest takes 8
    // / 25 = 0.32 s. Without input the target is 0.
    _targetHorizontalSpeed = movementInput.magnitude() * MovementSettings.MaxHorizontalSpeed;
    acceleration = _hasMovementInput ? MovementSettings.Acceleration : MovementSettings.Decceleration;
    _horizontalSpeed = moveTowards(_horizontalSpeed, _targetHorizontalSpeed, acceleration * deltaTime);
}

void Character::UpdateVerticalSpeed(float deltaTime) {
    if (isGrounded_) {
        // Replaces whatever fall speed had built up, so stepping off a ledge starts a fall at this
        // small value and not at the speed of the last landing.
        _verticalSpeed = -GravitySettings.GroundedGravity;
        if (_jumpInput) {
            _verticalSpeed = MovementSettings.JumpSpeed;
            isGrounded_ = false;
        }
        return;
    }
    // Applies on top of gravity, and only while rising. With the defaults and a 0.02 s frame, a
    // rise of 10 drops to 9.6 with the button held, and to 9.4 once it is released.
    if (!_jumpInput && _verticalSpeed > 0)
        _verticalSpeed =
            moveTowards(_verticalSpeed, -GravitySettings.MaxFallSpeed, MovementSettings.JumpAbortSpeed * deltaTime);
    _verticalSpeed = moveTowards(_verticalSpeed, -GravitySettings.MaxFallSpeed, GravitySettings.Gravity * deltaTime);
}

void Character::Move(float deltaTime) {
    // Without input the last direction is kept, so the remaining speed fades out as a slide along
    // it instead of losing its heading. The vector keeps its length and scales the speed too.
    moveDir = engine::clampMagnitude(_hasMovementInput ? _movementInput : _lastMovementInput, 1);
    const engine::Vector3 movement = moveDir * _horizontalSpeed + engine::Vector3{0, 1, 0} * _verticalSpeed;
    engine::CharacterController* capsule = _characterController.get();
    if (capsule) engine::moveCapsule(*capsule, movement * deltaTime, deltaTime);
    OrientToTargetRotation({movement.x, 0, movement.z}, deltaTime);
    if (capsule) isGrounded_ = capsule->isGrounded;
}

void Character::OrientToTargetRotation(engine::Vector3 horizontalMovement, float deltaTime) {
    engine::Transform& t = transform();
    // With no horizontal movement there is no direction to look along, so the character keeps its
    // facing.
    if (RotationSettings.OrientRotationToMovement() && !(horizontalMovement == engine::Vector3{})) {
        // Stopping (no target speed) counts as full speed: the slow, steady turn.
        const float ratio =
            _targetHorizontalSpeed > 0 ? std::clamp(_horizontalSpeed / _targetHorizontalSpeed, 0.0f, 1.0f) : 1.0f;
        // Turns faster the further the speed is below its target: with the defaults a ratio of 0
        // gives 1200 degrees per second, 0.25 gives 1050 and 1 gives 600.
        rotationSpeed = RotationSettings.MaxRotationSpeed +
                        (RotationSettings.MinRotationSpeed - RotationSettings.MaxRotationSpeed) * ratio;
        targetRotation = engine::lookRotation(horizontalMovement, {0, 1, 0});
        t.setRotation(engine::rotateTowards(t.rotation(), targetRotation, rotationSpeed * deltaTime));
    } else if (RotationSettings.UseControlRotation()) {
        targetRotation = engine::angleAxis(_controlRotation.y, {0, 1, 0});
        t.setRotation(targetRotation);
    }
}

void Character::SetMovementInput(engine::Vector3 input) {
    if (!isMine) return;
    const bool hasInput = engine::Vector3::dot(input, input) > 0;
    // Must run before _movementInput is overwritten: it catches the last non-zero input at the
    // moment of release, which Move needs for the slide.
    if (!hasInput && _hasMovementInput) _lastMovementInput = _movementInput;
    _movementInput = input;
    _hasMovementInput = hasInput;
    hasMovementInput = hasInput;
}

void Character::SetJumpInput(bool jumpInput) {
    // While jumping is barred the button reads as released: a release always counts,
    // and a press held into the bar does not jump again at every landing.
    _jumpInput = jumpInput && podePular;
}

void Character::SetControlRotation(engine::Vector2 controlRotation) {
    // Whole turns are removed before the clamp, so a pitch of 365 counts as 5 and 80 stops at the
    // default limit of 75. Yaw has no limit and keeps its sign: 370 becomes 10, -370 becomes -10.
    const float pitch = std::clamp(std::fmod(controlRotation.x, 360.0f), RotationSettings.MinPitchAngle,
                                   RotationSettings.MaxPitchAngle);
    const float yaw = std::fmod(controlRotation.y, 360.0f);
    _controlRotation = {pitch, yaw};
    pitchAngle = pitch;
    yawAngle = yaw;
}

void Character::SetDance(bool value) {
    if (!isMine) return;
    // False stops the whole movement step, input reading included; the speeds keep their values
    // until walking is allowed again.
    podeAndar = value;
}

engine::Vector3 Character::Velocity() const {
    const engine::CharacterController* capsule = _characterController.get();
    return capsule ? capsule->velocity : engine::Vector3{};
}

engine::Vector3 Character::HorizontalVelocity() const {
    const engine::Vector3 v = Velocity();
    return {v.x, 0, v.z};
}

engine::Vector3 Character::VerticalVelocity() const { return {0, Velocity().y, 0}; }

}  // namespace game::MirtaCharacter
