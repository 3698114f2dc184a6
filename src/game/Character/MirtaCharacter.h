#pragma once
// The local player's character on foot: walks, runs, jumps and turns on its
// capsule, steered by the Controller beside it. Copies of other players are
// moved by their transform sync and do nothing here.

#include <string_view>

#include "engine/AnimationEvents.h"
#include "engine/CharacterController.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "game/Character/MirtaSettings.h"

namespace game::MirtaCharacter {

class CharacterAnimator;
class Controller;

class Character : public engine::Component, public engine::AnimationEventReceiver {
public:
    bool isMine = false;
    bool npc = false;
    MirtaCharacter::MovementSettings MovementSettings;
    MirtaCharacter::GravitySettings GravitySettings;
    MirtaCharacter::RotationSettings RotationSettings;

    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<Controller> _controller;
    engine::Ref<CharacterAnimator> _characterAnimator;

    float _targetHorizontalSpeed = 0;
    float _horizontalSpeed = 0;
    float _verticalSpeed = 0;
    // Pitch, yaw in degrees.
    engine::Vector2 _controlRotation;
    engine::Vector3 _movementInput;
    engine::Vector3 _lastMovementInput;
    bool _hasMovementInput = false;
    bool _jumpInput = false;

    bool hasMovementInput = false;
    float pitchAngle = 0;
    float yawAngle = 0;
    engine::Vector3 movementInput;
    float acceleration = 0;
    engine::Vector3 moveDir;
    float rotationSpeed = 0;
    engine::Quaternion targetRotation;

    engine::Ref<engine::GameObject> DanceButton;
    bool podeAndar = true;
    bool podePular = true;
    bool ativarBntDance = false;

    bool IsGrounded() const { return isGrounded_; }

    void SetMovementInput(engine::Vector3 movementInput);
    // While jumping is barred (podePular false) the input reads as released.
    void SetJumpInput(bool jumpInput);
    engine::Vector2 GetControlRotation() const { return _controlRotation; }
    void SetControlRotation(engine::Vector2 controlRotation);
    void SetDance(bool value);

    // The get-in, get-out and door clips' events: each hands its step to the game
    // controller, on the own character only.
    void AbrirPortaL();
    void FecharPortaL();
    void AbrirPortaCaronaL();
    void FecharPortaCaronaL();
    void AbrirPortaCaronaR();
    void FecharPortaCaronaR();
    void Entrar();
    void Sair();
    void EntrarCarona();
    void SairCarona();
    void SETENTER();
    void SETEXIT();
    void SETENTERCARONA();
    void SETEXITCARONA();
    bool receiveAnimationEvent(std::string_view event) override;

    engine::Vector3 Velocity() const;
    engine::Vector3 HorizontalVelocity() const;
    engine::Vector3 VerticalVelocity() const;

    void awake() override;
    void start() override;
    void update() override;

private:
    void UpdateHorizontalSpeed(float deltaTime);
    void UpdateVerticalSpeed(float deltaTime);
    void Move(float deltaTime);
    void OrientToTargetRotation(engine::Vector3 horizontalMovement, float deltaTime);
    // The debug line every event writes; false on a copy that is not the local player's.
    bool Evento(const char* nome);

    bool isGrounded_ = true;
};

}  // namespace game::MirtaCharacter
