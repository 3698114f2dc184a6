#include "vehicle/VehicleController.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "vehicle/VehicleSceneManager.h"

namespace vehicle {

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

void VehicleController::onDestroy() { VehicleSceneManager::of(world()).remove(*this); }

}  // namespace vehicle
