#pragma once
// The tuning records of the on-foot character: how it speeds up, falls and turns.

namespace game::MirtaCharacter {

struct MovementSettings {
    float Acceleration = 25;
    float Decceleration = 25;
    float MaxHorizontalSpeed = 8;
    float JumpSpeed = 10;
    // Extra braking of the rise once the jump button is let go: short taps, low jumps.
    float JumpAbortSpeed = 10;
};

struct GravitySettings {
    float Gravity = 20;
    // Keeps the capsule pressed to the ground so slopes and steps stay grounded.
    float GroundedGravity = 5;
    float MaxFallSpeed = 40;
};

struct RotationSettings {
    float MinPitchAngle = -45;
    float MaxPitchAngle = 75;
    bool _useControlRotation = false;
    bool _orientRotationToMovement = true;
    float MinRotationSpeed = 600;
    float MaxRotationSpeed = 1200;

    // The two turning modes exclude each other.
    bool UseControlRotation() const { return _useControlRotation; }
    bool OrientRotationToMovement() const { return _orientRotationToMovement; }
    void SetUseControlRotation(bool value) {
        _useControlRotation = value;
        _orientRotationToMovement = !value;
    }
    void SetOrientRotationToMovement(bool value) {
        _orientRotationToMovement = value;
        _useControlRotation = !value;
    }
};

}  // namespace game::MirtaCharacter
