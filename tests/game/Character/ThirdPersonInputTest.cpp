// The older on-foot input: widgets to the simple control, the orbit camera and
// the hand-over to the driving camera.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Rotations.h"
#include "engine/TouchControls.h"
#include "engine/World.h"
#include "game/Character/ThirdPersonInput.h"

namespace {

using engine::Vector3;
using game::ThirdPersonInput;
using game::ThirdPersonUserControl;

// Members are built in declaration order, and the tests lean on it: the world exists first, the
// scope makes it current, and the objects and components are then created inside it. Destruction
// runs backwards, so the scope closes before its world goes.
struct Cena {
    engine::World world;
    engine::World::Scope scope{world};
    engine::GameObject& camera = world.scenes().create("Camera");
    engine::GameObject& hud = world.scenes().create("Hud");
    engine::Joystick& stick = hud.addComponent<engine::Joystick>();
    engine::TouchButton& botao = hud.addComponent<engine::TouchButton>();
    engine::TouchPad& pad = hud.addComponent<engine::TouchPad>();
    engine::GameObject& player = world.scenes().build("Player", [](engine::GameObject& o) {
        o.addComponent<ThirdPersonUserControl>();
        o.addComponent<ThirdPersonInput>();
    });
    ThirdPersonInput& input = *player.getComponent<ThirdPersonInput>();
    ThirdPersonUserControl& control = *player.getComponent<ThirdPersonUserControl>();

    // The widgets are tied to the input here, before any tick, so the first frame a test runs
    // already finds the camera's tag and all three widgets.
    Cena() {
        camera.setTag("PersonCam");
        input.LeftJoystick = stick;
        input.Button = botao;
        input.TouchField = pad;
        player.transform().setPosition({10, 0, 0});
    }
};

TEST(ThirdPersonInput, WidgetsDriveTheControlAndTheDragOrbitsTheCamera) {
    Cena c;
    c.stick.direction = {0.3f, -0.7f};
    c.botao.pressed = true;
    // The press gets a tick of its own, so the later move is measured from (0, 0). Those 450 units
    // of drag must give 90 degrees, which is 0.2 degrees per unit.
    c.pad.touchDown({0, 0});
    c.world.tick();
    c.pad.touchMoved({450, 0});
    c.world.tick();
    EXPECT_FLOAT_EQ(c.control.Hinput, 0.3f);
    EXPECT_FLOAT_EQ(c.control.Vinput, -0.7f);
    EXPECT_TRUE(c.control.Jump);
    EXPECT_FLOAT_EQ(c.input.CameraAngle, 90);
    // (0, 3, 4) turned 90° about up is (4, 3, 0).
    const Vector3 p = c.camera.transform().position();
    // The player stands at x = 10, so the turned offset (4, 3, 0) puts the camera at (14, 3, 0).
    EXPECT_NEAR(p.x, 14, 1e-4);
    EXPECT_NEAR(p.y, 3, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    // The expected view runs from (14, 3, 0) to (10, 2, 0), a point 2 above the player: (-4, -1,
    // 0) divided by its length, about (-0.970, -0.243, 0).
    const Vector3 olhar = c.camera.transform().rotation().rotate({0, 0, 1});
    EXPECT_NEAR(olhar.x, -4 / std::hypot(4.0f, 1.0f), 1e-4);
    EXPECT_NEAR(olhar.y, -1 / std::hypot(4.0f, 1.0f), 1e-4);

    // No tick follows the reset, because the stick still holds (0.3, -0.7) and the zeros have to
    // come from the call itself.
    c.input.ResetarPHY();
    EXPECT_EQ(c.input.CameraAngle, 0);
    EXPECT_EQ(c.control.Hinput, 0);
    EXPECT_EQ(c.control.Vinput, 0);
}

TEST(ThirdPersonInput, InACarTheCameraCopiesTheDrivingCamera) {
    Cena c;
    engine::GameObject& carro = c.world.scenes().create("CarroCamera");
    carro.transform().setPosition({1, 2, 3});
    carro.transform().setRotation(engine::angleAxis(45, {0, 1, 0}));
    c.input.CarroCameraOK = carro;
    c.world.tick();
    // The first tick ran on foot, so this one covers the switch. Position is compared exactly: the
    // camera must land on the driving camera in one frame, with no blend towards it.
    c.input.personagemON = false;
    c.world.tick();
    EXPECT_EQ(c.camera.transform().position(), (Vector3{1, 2, 3}));
    EXPECT_NEAR(engine::angle(c.camera.transform().rotation(), carro.transform().rotation()), 0, 1e-2);
}

}  // namespace
