// The chase camera: it stands behind its car looking at it; a drag on the screen
// swings it round the car by its pixels over the sensitivity, and the view goes
// back behind the car once the drags stop for the reset time.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/TouchControls.h"
#include "engine/World.h"
#include "vehicle/VehicleCamera.h"

namespace {

using engine::Vector2;

struct VehicleCameraTest : ::testing::Test {
    engine::World world{"phone"};
    engine::World::Scope scope{world};
    vehicle::VehicleCamera& camera = world.scenes().create("CameraCarro").addComponent<vehicle::VehicleCamera>();

    // A finger lands, moves by `pixels` over a few frames, and lifts.
    void drag(Vector2 pixels, int frames = 4) {
        engine::TouchPad& pad = *camera.dragArea;
        const Vector2 from{400, 300};
        pad.touchDown(from);
        for (int f = 1; f <= frames; ++f) {
            pad.touchMoved(from + pixels * (static_cast<float>(f) / static_cast<float>(frames)));
            world.tick();
        }
        pad.touchUp();
        world.tick();
    }
    void seconds(double s) { world.runSeconds(s); }
};

TEST_F(VehicleCameraTest, TheSameDragOrbitsFiveTimesFurtherAtSensitivityTwoHundredThanAtOneThousand) {
    struct Case {
        float sensibilidade;
        float yaw, pitch;
    };
    // 120 px across and 40 px down at 100 and 50 degrees a pixel over the sensitivity.
    const Case cases[] = {{1000, 12, -2}, {200, 60, -10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensibilidade);
        camera.orbitYaw = camera.orbitPitch = 0;
        camera.sensibilidade = c.sensibilidade;
        drag({120, 40});
        EXPECT_NEAR(camera.orbitYaw, c.yaw, 1e-3);
        EXPECT_NEAR(camera.orbitPitch, c.pitch, 1e-3);
    }
}

TEST_F(VehicleCameraTest, ADragCutShortByTheCameraGoingAwayEndsThere) {
    engine::TouchPad& pad = *camera.dragArea;
    pad.touchDown({400, 300});
    pad.touchMoved({450, 300});
    world.tick();
    const float yaw = camera.orbitYaw;
    ASSERT_GT(yaw, 0);
    // Out of the car: the camera's holder hides, and the finger lifts unheard.
    camera.gameObject().setActive(false);
    world.tick();
    camera.gameObject().setActive(true);
    // A pointer passing over the screen drags nothing.
    pad.touchMoved({900, 300});
    world.tick();
    EXPECT_EQ(camera.orbitYaw, yaw);
}

TEST_F(VehicleCameraTest, EachDragRestartsTheResetTimerAndTheViewReturnsOnceItRunsOut) {
    drag({100, -100});
    seconds(1.5);
    drag({100, 0});
    const float yaw = camera.orbitYaw, pitch = camera.orbitPitch;
    seconds(1.5);
    // Three seconds after the first drag, under two after the second: still orbited.
    EXPECT_EQ(camera.orbitYaw, yaw);
    EXPECT_EQ(camera.orbitPitch, pitch);
    seconds(1);
    EXPECT_EQ(camera.orbitYaw, 0);
    EXPECT_EQ(camera.orbitPitch, 0);
}

TEST_F(VehicleCameraTest, ALongDragUpOrDownStopsAtThePitchLimits) {
    struct Case {
        float pixels;
        float pitch;
    };
    const Case cases[] = {{-100000, vehicle::VehicleCamera::kMaxOrbitPitch},
                          {100000, vehicle::VehicleCamera::kMinOrbitPitch}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        drag({0, c.pixels});
        EXPECT_EQ(camera.orbitPitch, c.pitch);
    }
}

// Where the chase view stands, by the car's heading and the orbit: behind the car at its
// distance, looking at it.
TEST_F(VehicleCameraTest, StandsBehindItsCarAtItsDistanceLookingAtIt) {
    struct Case {
        float heading, orbit;
    };
    engine::GameObject& car = world.scenes().create("Carro");
    camera.target = car;
    for (const Case c : {Case{0, 0}, Case{90, 0}, Case{-135, 0}, Case{0, 90}}) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << ", orbit " << c.orbit);
        car.transform().setPosition({10, 0, 5});
        car.transform().setRotation(engine::Quaternion::euler(0, c.heading, 0));
        camera.orbitYaw = c.orbit;
        camera.orbitResetTimer = camera.orbitResetTime;
        world.tick();
        const engine::Transform& view = camera.transform();
        const engine::Vector3 toCar = car.transform().position() - view.position();
        const engine::Vector3 ahead = view.rotation().rotate({0, 0, 1});
        EXPECT_NEAR(toCar.magnitude(), camera.distance, 1.0f);
        EXPECT_GT(engine::Vector3::dot(toCar, ahead) / toCar.magnitude(), 0.95f) << "it does not look at the car";
        const engine::Vector3 carAhead = car.transform().rotation().rotate({0, 0, 1});
        const engine::Vector3 flat{toCar.x, 0, toCar.z};
        const float along = engine::Vector3::dot(flat, carAhead) / flat.magnitude();
        EXPECT_NEAR(along, std::cos(c.orbit * 3.14159265f / 180), 0.05f) << "not where the orbit puts it";
    }
}

}  // namespace
