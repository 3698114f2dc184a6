// The on-foot character: stick to speed, jumps and falls, turning, the camera's
// control rotation, the animator's figures and the spring arm against walls.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/CharacterController.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/TouchControls.h"
#include "engine/World.h"
#include "game/Character/MirtaCharacter.h"
#include "game/Character/MirtaCharacterAnimator.h"
#include "game/Character/MirtaPlayerController.h"
#include "game/Character/MirtaPlayerInput.h"
#include "game/Character/MirtaSpringArm.h"
#include "net/NetworkView.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using game::MirtaCharacter::Character;
using game::MirtaCharacter::CharacterAnimator;
using game::MirtaCharacter::PlayerController;
using game::MirtaCharacter::PlayerInput;
using game::MirtaCharacter::SpringArm;

constexpr float kFrame = 1.0f / 60.0f;

// A walking character in a world of its own. Members are filled in the order they are declared, so
// the world and the built player have to stay above the component lookups that use them.
struct Pe {
    engine::World world;
    engine::World::Scope scope{world};
    engine::TouchControls& controls = world.provide(std::make_unique<engine::TouchControls>(world.clock()));
    // Built in one go, as a template is: the components wake once all are there.
    GameObject& player = world.scenes().build("Player", [](GameObject& o) {
        o.addComponent<net::NetworkView>();
        o.addComponent<engine::CharacterController>();
        o.addComponent<engine::Animator>();
        o.addComponent<Character>();
        o.addComponent<CharacterAnimator>();
        o.addComponent<PlayerInput>();
        o.addComponent<PlayerController>();
    });
    engine::CharacterController& capsule = *player.getComponent<engine::CharacterController>();
    engine::Animator& animator = *player.getComponent<engine::Animator>();
    Character& character = *player.getComponent<Character>();
    CharacterAnimator& characterAnimator = *player.getComponent<CharacterAnimator>();
    PlayerInput& input = *player.getComponent<PlayerInput>();

    explicit Pe(bool floor = true) {
        if (!floor) return;
        GameObject& chao = world.scenes().create("Chao");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height the landing
        // test expects.
        chao.transform().setPosition({0, -0.5f, 0});
        chao.addComponent<engine::Collider>().size = {1000, 1, 1000};
    }

    float speed() const { return character.HorizontalVelocity().magnitude(); }
    Vector3 forward() const { return player.transform().rotation().rotate({0, 0, 1}); }
};

TEST(MirtaLocomocao, ReleasedStickKeepsDirectionAndStopsWithinTheDeceleration) {
    Pe pe;
    pe.controls.setAxis("Vertical", 1);
    pe.world.runSeconds(1);
    ASSERT_NEAR(pe.speed(), 8, 1e-3);

    pe.controls.setAxis("Vertical", 0);
    const float zAtRelease = pe.player.transform().position().z;
    int frames = 0;
    // The bound of 600 frames, ten seconds, makes a character that never stops fail the checks
    // below rather than hang the test.
    while (pe.character._horizontalSpeed > 0 && frames < 600) {
        pe.world.tick();
        ++frames;
    }
    // Braking from 8 m/s at 25 m/s² takes 0.32 s, or 19.2 frames; with one frame of slack each
    // way, 19 and 20 frames pass.
    EXPECT_LE(frames * kFrame, 8.0f / 25.0f + kFrame);
    EXPECT_GE(frames * kFrame, 8.0f / 25.0f - kFrame);
    // Coasting along the last direction: on in z, nothing sideways.
    const Vector3 p = pe.player.transform().position();
    EXPECT_GT(p.z - zAtRelease, 1.0f);
    EXPECT_NEAR(p.x, 0, 1e-4);
}

// A stick at (1, 1) is 1.41 long, which unclamped would ask for about 11.3 m/s. The peak over all
// frames is kept, so a brief excess during the acceleration shows as well.
TEST(MirtaLocomocao, DiagonalFullDeflectionNeverExceedsTopSpeed) {
    Pe pe;
    pe.controls.setAxis("Horizontal", 1);
    pe.controls.setAxis("Vertical", 1);
    float fastest = 0;
    for (int i = 0; i < 120; ++i) {
        pe.world.tick();
        fastest = std::max(fastest, pe.speed());
    }
    EXPECT_NEAR(fastest, 8, 1e-3);
    const Vector3 p = pe.player.transform().position();
    EXPECT_NEAR(p.x, p.z, 1e-3);
}

// Each axis is cut on its own, not by the length of the stick: (0.5, -0.19) loses only its second
// value. The limit itself passes, as -0.2 stays and 0.19 becomes 0.
TEST(MirtaLocomocao, StickAxesBelowTheDeadZoneReadAsZero) {
    struct Caso {
        float h, v;
        Vector2 esperado;
    } casos[] = {
        {0.19f, 0.5f, {0, 0.5f}},
        {0.5f, -0.19f, {0.5f, 0}},
        {-0.2f, 0.1f, {-0.2f, 0}},
        {0.1f, -0.1f, {0, 0}},
    };
    for (const Caso& c : casos) {
        Pe pe;
        pe.controls.setAxis("Horizontal", c.h);
        pe.controls.setAxis("Vertical", c.v);
        pe.world.tick();
        EXPECT_EQ(pe.input.MoveInput(), c.esperado) << c.h << ", " << c.v;
        EXPECT_EQ(pe.input.HasMoveInput(), !(c.esperado == Vector2{})) << c.h << ", " << c.v;
    }
}

TEST(MirtaLocomocao, LastMoveInputIsTheStickBeforeRelease) {
    Pe pe;
    pe.controls.setAxis("Horizontal", -0.6f);
    pe.world.tick();
    pe.controls.setAxis("Horizontal", 0.1f);
    pe.world.tick();
    EXPECT_FALSE(pe.input.HasMoveInput());
    EXPECT_EQ(pe.input.LastMoveInput(), (Vector2{-0.6f, 0}));
}

TEST(MirtaLocomocao, JumpRisesAtTakeOffSpeedAndReleaseBrakesTheRise) {
    struct Caso {
        bool segura;
        float frenagem;  // m/s²
    } casos[] = {{true, 20}, {false, 30}};
    for (const Caso& c : casos) {
        Pe pe;
        pe.world.runFrames(2);
        pe.controls.press("Jump");
        pe.world.tick();
        EXPECT_FALSE(pe.character.IsGrounded());
        EXPECT_FLOAT_EQ(pe.character._verticalSpeed, 10);
        EXPECT_NEAR(pe.character.Velocity().y, 10, 1e-3);
        // The release comes after the take-off tick, so the next tick is the first to brake
        // differently: held gives 10 - 20/60 = 9.667, released 10 - 30/60 = 9.5.
        if (!c.segura) pe.controls.release("Jump");
        pe.world.tick();
        EXPECT_NEAR(pe.character._verticalSpeed, 10 - c.frenagem * kFrame, 1e-4) << c.segura;
    }
}

TEST(MirtaLocomocao, HeldJumpPeaksAfterHalfASecondAndLandsAgain) {
    Pe pe;
    pe.world.runFrames(2);
    pe.controls.press("Jump");
    pe.world.tick();
    int frames = 0;
    // The small threshold stands in for zero, since thirty subtractions of 20/60 from 10 may leave
    // a rounding remainder that would add a frame.
    while (pe.character._verticalSpeed > 1e-4f && frames < 600) {
        pe.world.tick();
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 0.5f, kFrame);
    // The ideal peak is 5 - 2.5 = 2.5 m. Summing speed frame by frame can miss that by half a
    // frame at take-off speed, about 0.083 m, hence the tolerance of 0.1.
    EXPECT_NEAR(pe.player.transform().position().y, 10 * 0.5f - 0.5f * 20 * 0.25f, 0.1f);

    pe.controls.release("Jump");
    pe.world.runSeconds(1);
    EXPECT_TRUE(pe.character.IsGrounded());
    EXPECT_FLOAT_EQ(pe.player.transform().position().y, 0);
    EXPECT_FLOAT_EQ(pe.character._verticalSpeed, -5);
}

TEST(MirtaLocomocao, FallSpeedStopsAtTheCap) {
    Pe pe(false);
    float fastest = 0;
    // At 20 m/s² the cap of 40 is reached within about 2 s, or 120 frames, so 300 frames leave a
    // long stretch in which a missing cap would show.
    for (int i = 0; i < 300; ++i) {
        pe.world.tick();
        fastest = std::max(fastest, -pe.character.Velocity().y);
    }
    EXPECT_NEAR(fastest, 40, 1e-3);
    EXPECT_FLOAT_EQ(pe.character._verticalSpeed, -40);
}

TEST(MirtaLocomocao, ControlRotationClampsPitchAndWrapsYaw) {
    // The first value is pitch, held to -45..75, the second yaw, which wraps and keeps its sign:
    // -370 gives -10, not 350. Pitch also loses whole turns before it is clamped, so 370 gives 10
    // and not 75, and -400 gives -40.
    struct Caso {
        Vector2 pedido, esperado;
    } casos[] = {
        {{100, 10}, {75, 10}},   {{-60, 0}, {-45, 0}},   {{370, 0}, {10, 0}},
        {{0, 370}, {0, 10}},     {{0, -370}, {0, -10}},  {{-400, 720}, {-40, 0}},
    };
    for (const Caso& c : casos) {
        Pe pe;
        pe.character.SetControlRotation(c.pedido);
        EXPECT_NEAR(pe.character.GetControlRotation().x, c.esperado.x, 1e-3) << c.pedido.x << ", " << c.pedido.y;
        EXPECT_NEAR(pe.character.GetControlRotation().y, c.esperado.y, 1e-3) << c.pedido.x << ", " << c.pedido.y;
    }
}

TEST(MirtaLocomocao, CameraDragNeverTiltsPastThePitchLimits) {
    // The signs are opposite: a negative drag on Mouse Y drives the pitch up to 75, a positive one
    // down to -45.
    struct Caso {
        float arrasto;
        float limite;
    } casos[] = {{-5, 75}, {5, -45}};
    for (const Caso& c : casos) {
        Pe pe;
        pe.controls.setAxis("Mouse Y", c.arrasto);
        pe.controls.setAxis("Mouse X", 7);
        pe.world.runFrames(60);
        EXPECT_FLOAT_EQ(pe.character.GetControlRotation().x, c.limite);
        EXPECT_GT(pe.character.GetControlRotation().y, -360);
        EXPECT_LT(pe.character.GetControlRotation().y, 360);
    }
}

TEST(MirtaLocomocao, StickMovesRelativeToTheCameraAndTheCharacterTurnsToIt) {
    Pe pe;
    // A yaw of 90 turns forward from +z to +x, so the stick has to move the character along x; the
    // pitch has no part in the direction.
    pe.character.SetControlRotation({30, 90});
    pe.controls.setAxis("Vertical", 1);
    pe.world.runSeconds(1);
    const Vector3 p = pe.player.transform().position();
    EXPECT_GT(p.x, 4);
    EXPECT_NEAR(p.z, 0, 1e-3);
    EXPECT_NEAR(pe.forward().x, 1, 1e-3);
}

TEST(MirtaLocomocao, NothingMovesWhenWalkingIsBarredOrTheCopyIsNotOwn) {
    struct Caso {
        const char* nome;
        void (*preparar)(Pe&);
    } casos[] = {
        {"standing emote", [](Pe& pe) { pe.character.SetDance(false); }},
        {"remote copy", [](Pe& pe) {
             pe.player.getComponent<net::NetworkView>()->assign(7, 2);
             // The components woke before the view changed hands, so both are run again by hand to
             // take in the new owner.
             pe.character.start();
             pe.input.awake();
         }},
    };
    for (const Caso& c : casos) {
        Pe pe;
        pe.world.tick();
        c.preparar(pe);
        pe.controls.setAxis("Vertical", 1);
        pe.world.runFrames(30);
        EXPECT_EQ(pe.player.transform().position(), Vector3{}) << c.nome;
    }
}

TEST(MirtaLocomocao, AnimatorVerticalSpeedIsTheTakeOffSpeedMappedToOne) {
    // The figure is the vertical speed over the take-off speed of 10 and isn't clamped, so -20
    // gives -2. Horizontally, 4 of the top 8 m/s gives 0.5.
    struct Caso {
        float vy, esperado;
    } casos[] = {{-10, -1}, {0, 0}, {10, 1}, {-20, -2}};
    for (const Caso& c : casos) {
        Pe pe;
        pe.world.tick();
        pe.capsule.velocity = {4, c.vy, 0};
        // Called directly, without a tick, so that no physics step replaces the velocity just
        // written.
        pe.characterAnimator.UpdateState();
        EXPECT_FLOAT_EQ(pe.animator.getFloat("VerticalSpeed"), c.esperado) << c.vy;
        EXPECT_FLOAT_EQ(pe.animator.getFloat("HorizontalSpeed"), 0.5f) << c.vy;
    }
}

struct Braco {
    engine::World world;
    engine::World::Scope scope{world};
    GameObject& arm = world.scenes().create("SpringArm");
    SpringArm& spring = arm.addComponent<SpringArm>();
    GameObject& socket = world.scenes().create("Socket", &arm);
    engine::Camera& camera = world.scenes().create("Camera", &socket).addComponent<engine::Camera>();

    Braco() {
        world.provide(std::make_unique<engine::Display>(1920, 1080));
        spring.CollisionSocket = socket;
        spring.Camera = camera;
        spring.CollisionMask = engine::layerBit(0);
    }

    // The wall is 0.2 thick around z, so the one at -2 turns its face at -1.9 to the arm.
    void parede(float z, int layer) {
        GameObject& parede = world.scenes().create("Parede");
        parede.setLayer(layer);
        parede.transform().setPosition({0, 0, z});
        parede.addComponent<engine::Collider>().size = {10, 10, 0.2f};
    }
};

TEST(MirtaSpringArm, SocketStopsWhereTheNearPlaneCornerMeetsTheWall) {
    const float meiaAltura = std::tan(30.0f * 3.14159265f / 180.0f) * 0.3f;
    // Half the near plane is 0.3 * tan 30° = 0.173 high and, at 1920 by 1080, 0.308 wide, so its
    // corner lies 0.353 from the centre. Against the wall at -2 the socket then stops at -(1.9 -
    // 0.353) = -1.547.
    const float raio = std::hypot(meiaAltura, meiaAltura * 1920.0f / 1080.0f);
    // With nothing in the way the socket sits at the arm's full length, -3; a wall at -5, on layer
    // 3 or in front of the arm must not shorten it.
    struct Caso {
        const char* nome;
        float paredeZ;
        int layer;
        float esperado;
    } casos[] = {
        {"wall behind", -2, 0, -(1.9f - raio)},
        {"wall off the mask", -2, 3, -3},
        {"wall beyond the arm", -5, 0, -3},
        {"wall in front", 2, 0, -3},
    };
    for (const Caso& c : casos) {
        Braco b;
        b.parede(c.paredeZ, c.layer);
        b.world.tick();
        EXPECT_NEAR(b.spring.CollisionRadius, raio, 1e-4) << c.nome;
        EXPECT_NEAR(b.socket.transform().localPosition().z, c.esperado, 1e-4) << c.nome;
        EXPECT_NEAR(b.camera.transform().localPosition().z, -0.3f, 1e-6) << c.nome;
    }
}

TEST(MirtaSpringArm, SmoothedSocketEasesInWithoutOvershoot) {
    Braco b;
    b.spring.SpeedDamp = 0.2f;
    b.parede(-2, 0);
    float anterior = 0;
    // These 2 s are ten times the damping value of 0.2. The socket may only move outwards and may
    // not pass its resting place.
    for (int i = 0; i < 120; ++i) {
        b.world.tick();
        const float z = b.socket.transform().localPosition().z;
        EXPECT_LE(z, anterior + 1e-6);
        EXPECT_GE(z, -(1.9f - b.spring.CollisionRadius) - 1e-4);
        anterior = z;
    }
    EXPECT_NEAR(anterior, -(1.9f - b.spring.CollisionRadius), 1e-2);
}

}  // namespace
