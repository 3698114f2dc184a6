#pragma once
// The chase camera: what it follows, from where and how far, and the orbit a
// drag on the screen swings it round the car by; after each frame it stands there.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/TouchControls.h"

namespace vehicle {

class VehicleCamera : public engine::Component {
public:
    enum class Mode { ThirdPerson, FirstPerson };

    // The steepest the orbit looks down on the car, and up at it.
    static constexpr float kMaxOrbitPitch = 80;
    static constexpr float kMinOrbitPitch = -20;

    Mode mode = Mode::ThirdPerson;
    engine::Ref<engine::GameObject> target;
    float distance = 11;
    // The narrowest field of view the third-person view zooms to.
    float minimumFieldOfView = 45;
    // Divides a drag's pixels into orbit degrees: a smaller render resolution pairs with less.
    float sensibilidade = 1000;
    // Orbit degrees per drag pixel at a sensibilidade of 1, round the car and up and down.
    float orbitXSpeed = 100;
    float orbitYSpeed = 50;
    // The orbit away from behind the car, in degrees.
    float orbitYaw = 0;
    float orbitPitch = 0;
    // Seconds since the last drag; past orbitResetTime the view is back behind the car.
    float orbitResetTimer = 0;
    float orbitResetTime = 2;
    // The screen's drag surface: a drag no control takes lands here.
    engine::Ref<engine::TouchPad> dragArea;

    void awake() override;
    void lateUpdate() override;
    // Hidden under a finger (the player gets out), the camera never hears it lift.
    void onDisable() override;

private:
    void Orbit(engine::Vector2 pixels);
    void Follow();
};

}  // namespace vehicle
