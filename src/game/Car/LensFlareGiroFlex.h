#pragma once
// A flare on a siren light bar: its two lens flares brighten as the camera comes near.

#include <cstdint>

#include "engine/Component.h"
#include "engine/LensFlare.h"
#include "engine/Ref.h"
#include "vehicle/VehicleCamera.h"

namespace game {

class LensFlareGiroFlex : public engine::Component {
public:
    engine::Ref<vehicle::VehicleCamera> mainCamera;
    engine::Ref<engine::LensFlare> lensFlare1, lensFlare2;
    float finalFlareBrightness = 0;
    float flareBrightness = 1.5f;
    // Frames between two brightness updates.
    std::int32_t interval = 15;

    void update() override;
};

}  // namespace game
