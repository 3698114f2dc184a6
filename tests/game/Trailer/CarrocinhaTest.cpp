// The trailer's hitching and physics: how it starts, the snap onto a hitch, towing,
// rolling free to rest, the anti-roll pushes, the wheels on their springs.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ConfigurableJoint.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "support/Telefone.h"
#include "CarretinhaFixture.h"

namespace {

using engine::JointMotion;
using engine::Vector3;
using garagem_test::Carretinha;
using garagem_test::CriarCarretinha;
using garagem_test::OpcoesCarretinha;
using garagem_test::Telefone;

// The tolerance holds for each axis on its own, so two points that pass with 0.001 can be about
// 0.0017 apart. EXPECT lets a failure report all three axes.
void Perto(Vector3 a, Vector3 b, float tolerancia = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerancia);
    EXPECT_NEAR(a.y, b.y, tolerancia);
    EXPECT_NEAR(a.z, b.z, tolerancia);
}

// A car that only stands for the towing body: a body and a drive controller, no hitch.
vehicle::VehicleController& Rebocador(engine::World& mundo, float antiRoll) {
    engine::World::Scope scope(mundo);
    engine::GameObject& o = mundo.scenes().create("Rebocador");
    o.addComponent<engine::Rigidbody>();
    auto& v = o.addComponent<vehicle::VehicleController>();
    // A trailer hooked to this body takes its own antiRoll from here, so the value must be in
    // place before the trailer starts.
    v.rearAntiRoll = antiRoll;
    return v;
}

// The own car of the menu, its hitch fitted.
game::Carro& CarroComEngate(Telefone& telefone) {
    // The car gets two frames to start before its hitch is fitted. AttachTrailer and the tests
    // then use the hitch's transform as the place to snap to.
    game::Carro& carro = telefone.criarCarroMenu(3);
    telefone.frames(2);
    engine::World::Scope scope(telefone.mundo());
    carro.EngateCarro(1);
    return carro;
}

TEST(Carrocinha, StartsOnTheVehicleItsJointHoldsOrFreeInEveryMotion) {
    struct Caso {
        const char* nome;
        bool conectado;
    } casos[] = {{"hooked up in the scene", true}, {"standing alone", false}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Telefone telefone;
        // The towing body exists in both cases, so only the joint's connection can make the
        // difference. 1234 is unlike the 20000 of a free trailer, which shows that the value was
        // taken over.
        vehicle::VehicleController& rebocador = Rebocador(telefone.mundo(), 1234);
        OpcoesCarretinha o;
        // Set in the options, so the joint already holds the body when the trailer starts and no
        // AttachTrailer call is involved.
        if (caso.conectado) o.conectado = rebocador.rigidbody();
        Carretinha t = CriarCarretinha(telefone.mundo(), o);
        telefone.frames(2);

        EXPECT_EQ(t.c->carController.get(), caso.conectado ? &rebocador : nullptr);
        EXPECT_EQ(t.junta->connectedBody(), caso.conectado ? rebocador.rigidbody() : nullptr);
        EXPECT_EQ(t.c->attached, caso.conectado);
        EXPECT_FLOAT_EQ(t.c->antiRoll, caso.conectado ? 1234.0f : 20000.0f);
        // Hitched, the eye may not slide on the hitch, so the linear axes lock, while pitch is
        // limited and yaw stays free to let the trailer swing in a bend. Free, none of them holds
        // it.
        const JointMotion linear = caso.conectado ? JointMotion::Locked : JointMotion::Free;
        EXPECT_EQ(t.junta->xMotion, linear);
        EXPECT_EQ(t.junta->zMotion, linear);
        EXPECT_EQ(t.junta->angularXMotion, caso.conectado ? JointMotion::Limited : JointMotion::Free);
        EXPECT_EQ(t.junta->angularYMotion, JointMotion::Free);
        EXPECT_TRUE(t.corpo->interpolate);
    }
}

TEST(Carrocinha, AttachingSnapsOntoTheHitchAndTheTrailerFollowsIt) {
    Telefone telefone;
    game::Carro& carro = CarroComEngate(telefone);
    engine::World::Scope scope(telefone.mundo());
    engine::Transform& pose = carro.transform();
    pose.setPosition({10, 0, 5});
    pose.setRotation(engine::Quaternion::euler(0, 30, 0));
    // Far from the car, at another height and not turned, so the snap has to correct both the
    // position and the 30 degree heading.
    Carretinha t = CriarCarretinha(telefone.mundo(), {.posicao = {-20, 3, 40}});
    telefone.frames(2);

    t.c->AttachTrailer(*carro.carro.controladorVeiculo);
    const engine::Transform& engate = carro.carro.engateTransform->transform();
    // Read before any frame runs: the snap is done by the time AttachTrailer returns.
    Perto(t.raiz->transform().position(), engate.position());
    EXPECT_NEAR(engine::Yaw(t.raiz->transform().rotation()), 30, 1e-3);
    EXPECT_EQ(t.raiz->transform().parent(), nullptr) << "let go of the hitch once it sits on it";
    EXPECT_TRUE(t.c->attached);

    // The car drives on along its heading; the trailer's eye stays on the hitch behind it.
    const Vector3 frente = pose.rotation().rotate({0, 0, 1});
    // 120 steps of 0.05 take the car 6 units forward. Its transform is moved directly, so the
    // trailer can keep up only through the hitch.
    for (int i = 0; i < 120; ++i) {
        pose.setPosition(pose.position() + frente * 0.05f);
        telefone.frames(1);
    }
    // A few frames with the car standing let the trailer close the gap left by the last step.
    telefone.frames(3);
    Perto(t.raiz->transform().position(), engate.position());
    // Half a degree is allowed here against 0.001 at the snap, because the heading is now the
    // result of many simulated steps.
    EXPECT_NEAR(engine::Yaw(t.raiz->transform().rotation()), 30, 0.5);
    EXPECT_FALSE(t.corpo->isKinematic);
}

TEST(Carrocinha, DetachedItRollsToRestTurnsKinematicAndHitchingMakesItDynamicAgain) {
    Telefone telefone;
    game::Carro& carro = CarroComEngate(telefone);
    engine::World::Scope scope(telefone.mundo());
    Carretinha t = CriarCarretinha(telefone.mundo());
    telefone.frames(2);
    t.c->AttachTrailer(*carro.carro.controladorVeiculo);
    telefone.frames(2);

    t.c->DetachTrailer();
    const Vector3 solta = t.raiz->transform().position();
    // Letting go clears the joint's body, its linear lock and the controller together, and all
    // three are read before the next frame.
    EXPECT_EQ(t.junta->connectedBody(), nullptr);
    EXPECT_EQ(t.junta->zMotion, JointMotion::Free);
    EXPECT_EQ(t.c->carController.get(), nullptr);
    // Where it was let go, given a shove along its length.
    t.corpo->velocity = t.raiz->transform().rotation().rotate({0, 0, 1.5f});
    // At 1.5 the trailer is still moving, so it must not be frozen yet.
    telefone.frames(1);
    EXPECT_FALSE(t.corpo->isKinematic);
    // Without any slowing, 1.5 for 5 seconds would carry it 7.5 units. Ending between 1 and 2.5
    // shows that it rolled and was braked.
    telefone.segundos(5);
    const float rolou = Vector3::distance(t.raiz->transform().position(), solta);
    EXPECT_GT(rolou, 1.0f) << "free to roll";
    EXPECT_LT(rolou, 2.5f) << "and slowing as it rolls";
    EXPECT_TRUE(t.c->isSleeping);
    EXPECT_TRUE(t.corpo->isKinematic);

    // Hitched again from the frozen state: a body left kinematic would not be pulled along by the
    // joint, so attaching has to undo that.
    t.c->AttachTrailer(*carro.carro.controladorVeiculo);
    telefone.frames(2);
    EXPECT_FALSE(t.corpo->isKinematic);
    EXPECT_TRUE(t.c->isSleeping) << "at rest, yet hitched";
}

// Each axle pushes twice a step: 2 × (travelL − travelR) × antiRoll on each grounded side,
// up on the side whose spring is shorter, and nothing on a wheel in the air.
TEST(Carrocinha, AntiRollPushesEachGroundedSideByTwiceTheTravelDifference) {
    constexpr float kAntiRoll = 1000;
    // Lies outside the 0 to 1 range of a real travel, so it can mark a lifted wheel and be
    // compared exactly.
    constexpr float kNoAr = -1;
    struct Caso {
        const char* nome;
        float travelL, travelR;  // kNoAr: that wheel is off the ground
    } casos[] = {{"left spring shorter", 0.25f, 0.75f},
                 {"right spring shorter", 0.75f, 0.25f},
                 {"level", 0.5f, 0.5f},
                 {"left wheel in the air", kNoAr, 0.5f}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Telefone telefone;
        vehicle::VehicleController& rebocador = Rebocador(telefone.mundo(), kAntiRoll);
        Carretinha t = CriarCarretinha(telefone.mundo(), {.posicao = {0, 1, 0}, .conectado = rebocador.rigidbody()});
        // Turns a travel into the collider's height above the ground. With radius 0.3 and
        // suspension 0.4, a travel of 0.25 gives 0.3 + 0.1 = 0.4, and 3 is far out of reach of the
        // ground.
        auto altura = [](float travel) {
            return travel == kNoAr ? 3.0f : garagem_test::kRaio + travel * garagem_test::kSuspensao;
        };
        {
            engine::World::Scope scope(telefone.mundo());
            // The trailer stands at y = 1, so 1 is taken off to turn the height above the ground
            // into a local position.
            t.esquerda->transform().setLocalPosition(
                {-garagem_test::kBitola, altura(caso.travelL) - 1, garagem_test::kEixo});
            t.direita->transform().setLocalPosition(
                {garagem_test::kBitola, altura(caso.travelR) - 1, garagem_test::kEixo});
        }
        telefone.frames(2);
        engine::World::Scope scope(telefone.mundo());
        // Drops what the earlier frames left on the body, and calling fixedUpdate by hand then
        // makes the sums below those of exactly one step.
        t.corpo->clearForces();
        t.c->fixedUpdate();

        const bool noChaoL = caso.travelL != kNoAr;
        // A wheel in the air counts as fully extended, travel 1, in the difference, though it gets
        // no push itself.
        const float travelL = noChaoL ? caso.travelL : 1;
        // Left 0.25 and right 0.75 give f = -500: left +1000, right -1000, no net force, only a
        // roll. With the left wheel in the air f = (1 - 0.5) × 1000 = 500, so the right side alone
        // gets +1000 and the net force is 1000.
        const float f = (travelL - caso.travelR) * kAntiRoll;
        const float empurraoL = noChaoL ? -2 * f : 0;
        const float empurraoR = 2 * f;
        EXPECT_NEAR(t.corpo->force.y, empurraoL + empurraoR, 1e-2);
        // About the centre of mass on the axle: the arms are the half track.
        EXPECT_NEAR(t.corpo->torque.z, -garagem_test::kBitola * empurraoL + garagem_test::kBitola * empurraoR, 1e-2);
        // The pushes act in line with the centre of mass along the length, so they must not pitch
        // the trailer.
        EXPECT_NEAR(t.corpo->torque.x, 0, 1e-3);
    }
}

TEST(Carrocinha, AFreeTrailerPushesNothing) {
    Telefone telefone;
    Carretinha t = CriarCarretinha(telefone.mundo());
    telefone.frames(2);
    engine::World::Scope scope(telefone.mundo());
    // Only the left wheel is moved, which upsets the balance between the sides. A free trailer
    // still has antiRoll 20000, so the zero force comes from being unhitched and not from a zero
    // stiffness.
    t.esquerda->transform().setLocalPosition({-garagem_test::kBitola, -0.3f, garagem_test::kEixo});
    t.c->fixedUpdate();
    EXPECT_EQ(t.corpo->force, Vector3{});
    EXPECT_EQ(t.corpo->torque, Vector3{});
}

TEST(Carrocinha, WheelModelsHangFromTheirSpringsOnTheGroundAndInTheAir) {
    struct Caso {
        const char* nome;
        float altura;        // of the trailer, and so of its wheel colliders
        float modeloAbaixo;  // how far below the collider the model ends up
    } casos[] = {
        // c* = 1 − (0.5 − 0.3) / 0.4 = 0.5: the wheel's centre one radius above the ground.
        {"standing", 0.5f, (1 - 0.5f) * garagem_test::kSuspensao},
        // c* = s = 0.4, not fully extended (which would hang a whole 0.4 below).
        {"in the air", 3, (1 - garagem_test::kSuspensao) * garagem_test::kSuspensao},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Telefone telefone;
        Carretinha t = CriarCarretinha(telefone.mundo(), {.posicao = {0, caso.altura, 0}});
        // One frame first, so the trailer has started before the body is held. The same order is
        // used in the test of the missing model.
        telefone.frames(1);
        {
            // Held in place yet moving, so it stays awake.
            engine::World::Scope scope(telefone.mundo());
            t.corpo->isKinematic = true;
            t.corpo->velocity = {0, 0, 1};
        }
        // The models are judged after 40 frames and not at once, which leaves them time to reach
        // their place: 0.2 below the collider when standing, (1 - 0.4) × 0.4 = 0.24 in the air.
        telefone.frames(40);
        engine::World::Scope scope(telefone.mundo());
        for (const game::TrailerWheel& roda : t.c->trailerWheels) {
            const Vector3 colisor = roda.wheelCollider->transform().position();
            Perto(roda.wheelModel->transform().position(), colisor - Vector3{0, caso.modeloAbaixo, 0});
        }
        // The height tells the two cases apart: 0.5 is on the ground and must have turned the
        // wheel, 3 is in the air and must leave wheelRotation at exactly 0.
        EXPECT_EQ(t.c->trailerWheels[0].wheelRotation != 0, caso.altura < 1) << "a wheel turns only on the ground";
    }
}

TEST(Carrocinha, AWheelWithoutAModelStopsTheTrailerWithAnError) {
    Telefone telefone;
    Carretinha t = CriarCarretinha(telefone.mundo(), {.comModelos = false});
    telefone.frames(1);
    {
        engine::World::Scope scope(telefone.mundo());
        // A trailer at rest goes to sleep. The velocity keeps it awake, so its wheels are worked
        // on and the missing model is noticed.
        t.corpo->isKinematic = true;
        t.corpo->velocity = {0, 0, 1};
    }
    telefone.frames(2);
    EXPECT_TRUE(
        telefone.log().contains("Carretinha wheel of the Carretinha is missing wheel model. This wheel is disabled"));
    EXPECT_FALSE(t.c->enabled());
    // Two frames have run, yet one line is logged, because the first wheel found without a model
    // disables the whole component.
    EXPECT_EQ(telefone.log().count("is missing wheel model"), 1u) << "said once: its frames stop";
}

}  // namespace
