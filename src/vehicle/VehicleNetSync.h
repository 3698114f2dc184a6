#pragma once
// Keeps a car's driving state in step between copies; the game only switches it.

#include "engine/Component.h"

namespace vehicle {

class VehicleNetSync : public engine::Component {};

}  // namespace vehicle
