#include "vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "vehicle/VehicleSceneManager.h"

namespace vehicle {

namespace {

constexpr float kAcceleration = 6;    // m/s² at full throttle
constexpr float kBraking = 12;        // m/s² at full brake
constexpr float kHandbraking = 8;     // m/s² with the handbrake on
constexpr float kRolling = 0.6f;      // m/s² lost coasting
constexpr float kTopSpeed = 50;
constexpr float kTopReverse = 8;
constexpr float kTurnPerMetre = 4.5f;  // degrees of heading per metre at full lock

// Brakes slow the car toward standing and never push it backwards.
float Slowed(float speed, float by) { return speed > 0 ? std::max(0.0f, speed - by) : std::min(0.0f, speed + by); }

}  // namespace

void VehicleController::setFrontSuspensionDistance(float distance) {
    wheels[FrontLeft].suspensionDistance = wheels[FrontRight].suspensionDistance = distance;
}

void VehicleController::setRearSuspensionDistance(float distance) {
    wheels[RearLeft].suspensionDistance = wheels[RearRight].suspensionDistance = distance;
}

void VehicleController::setFrontCamber(float degrees) {
    wheels[FrontLeft].camber = wheels[FrontRight].camber = degrees;
}

void VehicleController::setRearCamber(float degrees) { wheels[RearLeft].camber = wheels[RearRight].camber = degrees; }

engine::Rigidbody* VehicleController::rigidbody() const { return gameObject().getComponent<engine::Rigidbody>(); }

void VehicleController::awake() { VehicleSceneManager::of(world()).add(*this); }

void VehicleController::fixedUpdate() {
    if (!simulated) return;
    // A frozen body stays where it is held, whatever the pedals say.
    if (const engine::Rigidbody* body = rigidbody(); body && body->isKinematic) {
        speed = 0;
        return;
    }
    const float dt = world().clock().fixedDeltaTime();
    const bool driven = canControl && engineRunning && fuelInput > 0;
    const float pedal = driven ? std::clamp(throttle, -1.0f, 1.0f) : 0.0f;
    const float before = speed;
    speed = std::clamp(speed + pedal * kAcceleration * dt, -kTopReverse, kTopSpeed);
    float slowing = std::clamp(brake, 0.0f, 1.0f) * kBraking + std::clamp(handbrake, 0.0f, 1.0f) * kHandbraking;
    if (pedal == 0) slowing += kRolling;
    speed = Slowed(speed, slowing * dt);
    // A car the model leaves standing keeps whatever else moves or places it.
    if (speed == 0 && before == 0) return;

    const float distance = speed * dt;
    constexpr float kMetresPerKilometre = 1000;
    fuelInput = std::max(0.0f, fuelInput - std::abs(distance) * fuelConsumption / kMetresPerKilometre);
    const float lock = driven ? std::clamp(steer, -1.0f, 1.0f) : 0.0f;
    engine::Transform& pose = transform();
    const engine::Quaternion heading = pose.rotation() * engine::Quaternion::euler(0, lock * kTurnPerMetre * distance, 0);
    pose.setRotation(heading);
    pose.setPosition(pose.position() + heading.rotate({0, 0, 1}) * distance);
    if (engine::Rigidbody* body = rigidbody(); body && !body->isKinematic) body->velocity = heading.rotate({0, 0, speed});
}

void VehicleController::onDestroy() { VehicleSceneManager::of(world()).remove(*this); }

}  // namespace vehicle
