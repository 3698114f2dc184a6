#include "vehicle/VehicleInput.h"

#include "engine/GameObject.h"
#include "engine/TouchControls.h"
#include "engine/World.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"

namespace vehicle {

namespace {

// True when the control moved since it was last seen. At the first look a control at
// rest changes no pedal (taking the wheel leaves the car as it was); one already held
// is applied.
bool Moved(std::optional<float>& last, float now) {
    const bool moved = last ? *last != now : now != 0;
    last = now;
    return moved;
}

}  // namespace

void VehicleInput::update() {
    auto* drive = gameObject().getComponent<VehicleController>();
    const auto* controls = world().service<engine::TouchControls>();
    if (!drive || !controls || VehicleSceneManager::of(world()).playerVehicle() != drive || !drive->canControl) {
        throttle_.reset();
        steer_.reset();
        brake_.reset();
        return;
    }
    const float throttle = controls->axis(kThrottleAxis);
    if (Moved(throttle_, throttle)) {
        drive->throttle = throttle;
        // The driver who steps on it wants the engine on.
        if (throttle != 0) drive->startEngine();
    }
    if (const float steer = controls->axis(kSteerAxis); Moved(steer_, steer)) drive->steer = steer;
    if (const float brake = controls->held(kBrakeButton) ? 1.0f : 0.0f; Moved(brake_, brake)) drive->brake = brake;
}

}  // namespace vehicle
