#include "vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/ConfigurableJoint.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace vehicle {

namespace {

// Where the chase view looks from: above the car's root and down at it, in metres and degrees.
constexpr float kAboveTheCar = 1.5f;
constexpr float kLookDown = 12;
constexpr float kEyeHeight = 1.1f;

}  // namespace

// A camera the scene gives no drag surface brings its own.
void VehicleCamera::awake() {
    if (dragArea) return;
    engine::TouchPad* own = gameObject().getComponent<engine::TouchPad>();
    dragArea = own ? *own : gameObject().addComponent<engine::TouchPad>();
}

void VehicleCamera::lateUpdate() {
    const engine::Vector2 pixels = dragArea ? dragArea->takeTouchDist() : engine::Vector2{};
    if (!(pixels == engine::Vector2{})) {
        Orbit(pixels);
    } else if (orbitResetTimer < orbitResetTime) {
        orbitResetTimer += world().clock().deltaTime();
        if (orbitResetTimer >= orbitResetTime) orbitYaw = orbitPitch = 0;
    }
    Follow();
}

// Behind the car at `distance`, a little above it and looking down at it, swung by the
// orbit; in first person at the driver's eyes, looking ahead.
void VehicleCamera::Follow() {
    const engine::GameObject* seguido = target.get();
    if (!seguido) return;
    const engine::Transform& car = seguido->transform();
    engine::Transform& self = transform();
    if (mode == Mode::FirstPerson) {
        self.setPosition(car.position() + car.rotation().rotate({0, kEyeHeight, 0}));
        self.setRotation(car.rotation());
        return;
    }
    const engine::Quaternion view =
        engine::Quaternion::euler(kLookDown + orbitPitch, engine::Yaw(car.rotation()) + orbitYaw, 0);
    self.setRotation(view);
    self.setPosition(car.position() + engine::Vector3{0, kAboveTheCar, 0} - view.rotate({0, 0, distance}));
}

void VehicleCamera::onDisable() {
    if (engine::TouchPad* pad = dragArea.get()) pad->touchUp();
}

void VehicleCamera::Orbit(engine::Vector2 pixels) {
    // A divisor of zero would throw the view to infinity: such a drag turns nothing.
    if (sensibilidade > 0) {
        orbitYaw = std::fmod(orbitYaw + pixels.x * orbitXSpeed / sensibilidade, 360.0f);
        orbitPitch = std::clamp(orbitPitch - pixels.y * orbitYSpeed / sensibilidade, kMinOrbitPitch, kMaxOrbitPitch);
    }
    orbitResetTimer = 0;
}

}  // namespace vehicle
