#pragma once
// The drive model's controller on a car: what the game reads and sets, and the
// drive model that turns throttle, brake and steering into speed, heading and
// position each physics step.

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Rigidbody;
}

namespace vehicle {

enum class DriveType { FrontWheel, RearWheel, AllWheel };
enum Wheel { FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3 };

struct WheelColliderState {
    float radius = 0.4015893f;
    float suspensionDistance = 0.4f;
    float camber = 0;
    // Index into the ground table of what the wheel stands on; 2 is dirt.
    int groundMaterial = 0;
};

inline constexpr int kGroundDirt = 2;

class VehicleController : public engine::Component {
public:
    bool canControl = true;
    DriveType driveType = DriveType::RearWheel;
    bool engineRunning = false;
    bool lowBeamHeadlightsOn = false;
    engine::Color headlightColor = engine::Color::white();
    std::array<WheelColliderState, 4> wheels{};
    // Roll stiffness of the rear axle, what a towed trailer takes for its own.
    float rearAntiRoll = 1000;

    // Driver inputs: throttle -1 (reverse) to 1, brake and handbrake 0 to 1, steer -1 (left) to 1.
    // Throttle and steering count only while the driver has control and the engine runs.
    float throttle = 0;
    float brake = 0;
    float steer = 0;
    float handbrake = 0;
    // Metres per second along the car's forward axis; negative in reverse.
    float speed = 0;
    // Off on a copy of another phone's car: its sync places it, the drive model leaves it be.
    bool simulated = true;

    // Litres. The engine pulls only while the tank holds fuel; driving drains it
    // by `fuelConsumption` litres per kilometre.
    float fuelTankCapacity = 62;
    float fuelInput = 62;
    float fuelConsumption = 0.1f;

    void setFrontSuspensionDistance(float distance);
    void setRearSuspensionDistance(float distance);
    void setFrontCamber(float degrees);
    void setRearCamber(float degrees);
    float frontSuspensionDistance() const { return wheels[FrontLeft].suspensionDistance; }
    float rearSuspensionDistance() const { return wheels[RearLeft].suspensionDistance; }
    float frontCamber() const { return wheels[FrontLeft].camber; }
    float rearCamber() const { return wheels[RearLeft].camber; }

    void startEngine() { engineRunning = true; }
    void killEngine() { engineRunning = false; }

    engine::Rigidbody* rigidbody() const;

    void awake() override;
    void fixedUpdate() override;
    void onDestroy() override;
};

}  // namespace vehicle
