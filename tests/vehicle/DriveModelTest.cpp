/*
 * Drives one car in a bare world and checks its speed and position after whole seconds of ticks.
 * The tests set pedals and steering directly on the controller, step the world, then read the
 * result from the controller and its transform. They cover acceleration, the conditions that block
 * it, stopping, and left-right symmetry.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "vehicle/VehicleController.h"

namespace {

struct DriveModelTest : ::testing::Test {
    engine::World world{"phone"};
    vehicle::VehicleController* car = nullptr;

    void SetUp() override {
        engine::World::Scope scope(world);
        car = &world.scenes().create("car").addComponent<vehicle::VehicleController>();
        car->startEngine();
    }
    void seconds(double s) {
        // Assumes 60 ticks to a second; a fraction of a tick is cut off.
        for (int f = 0; f < static_cast<int>(s * 60); ++f) world.tick();
    }
    engine::Vector3 position() const { return car->transform().position(); }
};

TEST_F(DriveModelTest, PedalsMoveTheCarAlongItsHeadingOnlyWhenItCanBeDriven) {
    struct Case {
        const char* name;
        float throttle;
        bool canControl, engine;
        float speedAfterOneSecond;
        bool frozen = false;
    };
    const Case cases[] = {
        {"full throttle", 1, true, true, 6},
        {"half throttle", 0.5f, true, true, 3},
        {"reverse", -1, true, true, -6},
        {"no control", 1, false, true, 0},
        {"engine off", 1, true, false, 0},
        // A tow truck with its ramp down, a car while someone gets in.
        {"frozen body", 1, true, true, 0, true},
    };
    auto& body = car->gameObject().addComponent<engine::Rigidbody>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        body.isKinematic = c.frozen;
        // The cases share one car, so speed and position left by the previous case must be
        // cleared.
        car->speed = 0;
        car->transform().setPosition({});
        car->canControl = c.canControl;
        c.engine ? car->startEngine() : car->killEngine();
        car->throttle = c.throttle;
        seconds(1);
        EXPECT_NEAR(car->speed, c.speedAfterOneSecond, 0.15f);
        // Steady acceleration from rest covers half the final speed times the time: 6 after one
        // second gives 3 along z.
        EXPECT_NEAR(position().z, c.speedAfterOneSecond / 2, 0.2f);
        EXPECT_FLOAT_EQ(position().x, 0);
    }
}

TEST_F(DriveModelTest, BrakesAndCoastingStopTheCarWithoutPushingItBack) {
    car->throttle = 1;
    seconds(2);
    const float fast = car->speed;
    car->throttle = 0;
    seconds(1);
    EXPECT_LT(car->speed, fast);
    EXPECT_GT(car->speed, 0);
    car->brake = 1;
    seconds(2);
    // Exact zero, not merely close: any leftover speed, forwards or backwards, would shift the
    // position compared below.
    EXPECT_EQ(car->speed, 0);
    const engine::Vector3 stopped = position();
    seconds(1);
    EXPECT_EQ(position(), stopped);
}

TEST_F(DriveModelTest, SteeringTurnsTheHeadingBothWaysAlikeAndNeedsSpeed) {
    car->steer = 1;
    seconds(1);
    // Full steering alone for a second must leave the car at the origin, so the drive below still
    // starts there.
    EXPECT_EQ(position(), (engine::Vector3{}));

    car->throttle = 1;
    seconds(2);
    const engine::Vector3 right = position();
    EXPECT_NE(right.x, 0);

    // A second world gives the mirrored car a fresh start; with opposite steering and equal time,
    // x must change sign while z matches.
    engine::World other{"other"};
    vehicle::VehicleController* mirror = nullptr;
    {
        engine::World::Scope scope(other);
        mirror = &other.scenes().create("car").addComponent<vehicle::VehicleController>();
    }
    mirror->startEngine();
    mirror->steer = -1;
    mirror->throttle = 1;
    for (int f = 0; f < 60 * 2; ++f) other.tick();
    EXPECT_NEAR(mirror->transform().position().x, -right.x, 1e-3f);
    EXPECT_NEAR(mirror->transform().position().z, right.z, 1e-3f);
}

}  // namespace
