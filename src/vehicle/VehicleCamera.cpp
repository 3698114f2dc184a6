#include "vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace vehicle {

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
        return;
    }
    if (orbitResetTimer >= orbitResetTime) return;
    orbitResetTimer += world().clock().deltaTime();
    if (orbitResetTimer < orbitResetTime) return;
    orbitYaw = 0;
    orbitPitch = 0;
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
