#pragma once
// Keeps a car's driving state in step between copies. The owner's copy streams its
// pose, motion, pedals, steering and what each wheel stands on; every other copy
// shows them a render delay late, carries on briefly from the last velocity when
// states stop, and is never moved by its own drive model. Switched off (a car on the
// tow truck's bed), a copy stays where it is until it is switched on again.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "net/Snapshots.h"
#include "net/StreamedComponent.h"

namespace engine {
class Rigidbody;
}

namespace vehicle {

class VehicleController;

class VehicleNetSync : public net::StreamedComponent {
public:
    // Faster than this between two states, a car was put somewhere, not driven:
    // well above the drive model's top speed.
    static constexpr float kTeleportSpeed = 75;

    // What a copy shows besides its pose, so that it looks driven.
    struct Drive {
        float steer = 0, throttle = 0, brake = 0, handbrake = 0, speed = 0;
        std::array<std::int32_t, 4> ground{};
    };

    VehicleNetSync() : states_(kTeleportSpeed) {}

    void start() override;
    void fixedUpdate() override;

    void writeState(std::vector<net::NetValue>& values) override;
    std::string readState(const std::vector<net::NetValue>& values, double ownerTime, double localTime) override;
    void present(double localTime) override;

    // The owner's moment this copy shows at `localTime`, on the owner's clock.
    double shownTime(double localTime) const;

protected:
    void restart() override;

private:
    VehicleController* controller();

    engine::Ref<VehicleController> controller_;
    engine::Ref<engine::Rigidbody> body_;
    net::Snapshots<Drive> states_;
    // The owner's motion over its last physics step.
    bool stepped_ = false;
    engine::Vector3 lastPosition_, velocity_, angularVelocity_;
    engine::Quaternion lastRotation_;
};

}  // namespace vehicle
