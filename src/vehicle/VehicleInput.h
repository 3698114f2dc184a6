#pragma once
// The player's vehicle driven from the phone's on-screen controls: the stick's
// vertical axis is the throttle (reverse below zero), its horizontal axis the
// steering, and the brake button the brake. A control is applied when it moves,
// so that whatever else sets the pedals keeps them until a finger changes them.

#include <optional>

#include "engine/Component.h"

namespace vehicle {

inline constexpr const char* kThrottleAxis = "Vertical";
inline constexpr const char* kSteerAxis = "Horizontal";
inline constexpr const char* kBrakeButton = "Jump";

class VehicleInput : public engine::Component {
public:
    void update() override;

private:
    std::optional<float> throttle_, steer_, brake_;
};

}  // namespace vehicle
