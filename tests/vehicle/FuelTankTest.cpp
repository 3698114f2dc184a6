// The drive model's tank: driving drains it by distance, forwards or backwards,
// and an empty tank no longer pulls.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "vehicle/VehicleController.h"

namespace {

struct FuelTankTest : ::testing::Test {
    engine::World world{"phone"};
    vehicle::VehicleController* car = nullptr;

    void SetUp() override {
        engine::World::Scope scope(world);
        car = &world.scenes().create("car").addComponent<vehicle::VehicleController>();
        car->startEngine();
        car->fuelConsumption = 100;  // litres per km: 0.1 l a metre
    }
    void seconds(double s) {
        for (int f = 0; f < static_cast<int>(s * 60); ++f) world.tick();
    }
};

TEST_F(FuelTankTest, DrivingDrainsByTheDistanceCovered) {
    struct Case {
        const char* name;
        float throttle;
    };
    const Case cases[] = {{"forwards", 1}, {"reverse", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        car->speed = 0;
        car->transform().setPosition({});
        car->fuelInput = 10;
        car->throttle = c.throttle;
        seconds(1);
        const float metres = car->transform().position().magnitude();
        EXPECT_GT(metres, 2);
        EXPECT_NEAR(car->fuelInput, 10 - metres * 0.1f, 0.02f);
    }
}

TEST_F(FuelTankTest, AStandingCarKeepsItsFuel) {
    car->fuelInput = 10;
    seconds(2);
    EXPECT_EQ(car->fuelInput, 10);
}

TEST_F(FuelTankTest, AnEmptyTankStopsPullingAndNeverGoesBelowZero) {
    car->fuelInput = 0.2f;
    car->throttle = 1;
    seconds(3);
    EXPECT_EQ(car->fuelInput, 0);
    // Coasting and brakes still slow it; the pedal does nothing more.
    const float coasting = car->speed;
    seconds(1);
    EXPECT_LT(car->speed, coasting);
}

}  // namespace
