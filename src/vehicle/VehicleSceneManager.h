#pragma once
// Every vehicle of a world, in the order they appeared, and the player's.

#include <vector>

#include "engine/Ref.h"

namespace engine {
class World;
}

namespace vehicle {

class VehicleController;

class VehicleSceneManager {
public:
    // The world's manager, made on first use.
    static VehicleSceneManager& of(engine::World& world);

    std::vector<VehicleController*> allVehicles() const;
    VehicleController* playerVehicle() const { return player_.get(); }
    void registerPlayerVehicle(VehicleController& vehicle) { player_ = &vehicle; }

    void add(VehicleController& vehicle);
    void remove(VehicleController& vehicle);

private:
    std::vector<engine::Ref<VehicleController>> vehicles_;
    engine::Ref<VehicleController> player_;
};

}  // namespace vehicle
