#pragma once
// The drive package's settings for the whole device: the touch-control mode, the
// gearbox and the driving behaviour.

namespace vehicle {

enum class MobileMode { TouchButtons = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

class VehicleSettings {
public:
    MobileMode mobileMode = MobileMode::TouchButtons;
    bool automaticGear = true;
    // 0 simulator, 2 drift.
    int behavior = 0;
};

}  // namespace vehicle
