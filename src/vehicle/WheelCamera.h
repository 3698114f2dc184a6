#pragma once
// The wheel-level camera a car model carries; only the owner's copy keeps it.

#include "engine/Component.h"

namespace vehicle {

class WheelCamera : public engine::Component {
public:
    void awake() override;
};

}  // namespace vehicle
