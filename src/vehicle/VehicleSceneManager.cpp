/*
 * Keeps a list of vehicle controllers for each world, created on first use; controllers join it in
 * awake and leave in onDestroy.
 */
#include "vehicle/VehicleSceneManager.h"

#include <algorithm>
#include <memory>

#include "engine/World.h"
#include "vehicle/VehicleController.h"

namespace vehicle {

VehicleSceneManager& VehicleSceneManager::of(engine::World& world) {
    if (auto* manager = world.service<VehicleSceneManager>()) return *manager;
    return world.provide(std::make_unique<VehicleSceneManager>());
}

// Skips references whose vehicle is gone. The plain pointers hold only while the vehicles live.
std::vector<VehicleController*> VehicleSceneManager::allVehicles() const {
    std::vector<VehicleController*> all;
    for (const auto& v : vehicles_)
        if (v) all.push_back(v.get());
    return all;
}

void VehicleSceneManager::add(VehicleController& vehicle) { vehicles_.emplace_back(vehicle); }

void VehicleSceneManager::remove(VehicleController& vehicle) {
    // Also clears out entries that have become empty.
    std::erase_if(vehicles_, [&](const auto& v) { return !v || v.get() == &vehicle; });
}

}  // namespace vehicle
