// The hitch joint and the wheel collider: a body held at a hitch trails it through a
// turn or turns with it, a free body rolls to a stop, and a wheel finds the ground
// within its travel.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/ConfigurableJoint.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/WheelCollider.h"
#include "engine/World.h"

namespace {

using engine::JointMotion;
using engine::Quaternion;
using engine::Vector3;

struct Par {
    engine::World mundo;
    engine::Rigidbody* puxa = nullptr;
    engine::Rigidbody* corpo = nullptr;
    engine::ConfigurableJoint* junta = nullptr;

    // The pulled body's centre of mass 2 m behind its anchor, the anchor on the puller's origin.
    explicit Par(JointMotion giro) {
        engine::World::Scope scope(mundo);
        puxa = &mundo.scenes().create("Puxa").addComponent<engine::Rigidbody>();
        engine::GameObject& o = mundo.scenes().create("Corpo");
        corpo = &o.addComponent<engine::Rigidbody>();
        corpo->centerOfMass = {0, 0, -2};
        junta = &o.addComponent<engine::ConfigurableJoint>();
        junta->xMotion = junta->yMotion = junta->zMotion = JointMotion::Locked;
        junta->angularYMotion = giro;
        junta->configuredInWorldSpace = true;
        junta->connect(*puxa);
    }
    // The puller turns `graus` while it drives a quarter circle, then drives on straight.
    void curva(float graus, float raio) {
        engine::World::Scope scope(mundo);
        engine::Transform& p = puxa->transform();
        const int passos = 200;
        for (int i = 1; i <= passos; ++i) {
            const float a = graus * static_cast<float>(i) / passos * std::numbers::pi_v<float> / 180;
            p.setPosition({raio - raio * std::cos(a), 0, raio * std::sin(a)});
            p.setRotation(Quaternion::euler(0, graus * static_cast<float>(i) / passos, 0));
            mundo.runFrames(1);
        }
        const Vector3 frente = p.rotation().rotate({0, 0, 1});
        for (int i = 0; i < 300; ++i) {
            p.setPosition(p.position() + frente * 0.1f);
            mundo.runFrames(1);
        }
        mundo.runFrames(2);
    }
};

TEST(ConfigurableJoint, AFreeUpAxisTrailsBehindTheHitchAndALockedOneTurnsWithIt) {
    // Through a quarter turn and on down the road, either way it ends straight behind.
    for (JointMotion giro : {JointMotion::Free, JointMotion::Locked}) {
        SCOPED_TRACE(giro == JointMotion::Free ? "free" : "locked");
        Par par(giro);
        par.curva(90, 10);
        engine::World::Scope scope(par.mundo);
        const engine::Transform& t = par.corpo->transform();
        EXPECT_LT(Vector3::distance(t.position(), par.puxa->transform().position()), 1e-3f)
            << "the anchor on the hitch";
        EXPECT_NEAR(engine::Yaw(t.rotation()), 90, 0.5);
    }
    // Midway through a turn a trailing body lags the puller's heading; a rigid one does not.
    Par livre(JointMotion::Free), rigido(JointMotion::Locked);
    for (Par* p : {&livre, &rigido}) {
        engine::World::Scope scope(p->mundo);
        engine::Transform& t = p->puxa->transform();
        for (int i = 1; i <= 50; ++i) {
            const float a = static_cast<float>(i) * 0.9f;
            t.setRotation(Quaternion::euler(0, a, 0));
            t.setPosition(t.position() + t.rotation().rotate({0, 0, 0.1f}));
            p->mundo.runFrames(1);
        }
    }
    engine::World::Scope scope(livre.mundo);
    EXPECT_LT(engine::Yaw(livre.corpo->transform().rotation()), 40);
    EXPECT_NEAR(engine::Yaw(rigido.corpo->transform().rotation()), 45, 1);
}

TEST(ConfigurableJoint, AFreeBodyRollsOnAndSlowsToAStopButNotAlongALockedAxis) {
    engine::World mundo;
    engine::World::Scope scope(mundo);
    engine::GameObject& o = mundo.scenes().create("Solto");
    auto& corpo = o.addComponent<engine::Rigidbody>();
    auto& junta = o.addComponent<engine::ConfigurableJoint>();
    junta.configuredInWorldSpace = true;
    junta.xMotion = JointMotion::Locked;
    corpo.velocity = {1, 0, 3};
    mundo.runSeconds(10);
    // 3 m/s lost at 0.6 m/s² takes 5 s and 7.5 m.
    EXPECT_NEAR(o.transform().position().z, 7.5f, 0.1f);
    EXPECT_FLOAT_EQ(o.transform().position().x, 0);
    EXPECT_EQ(corpo.velocity, Vector3{});
}

TEST(WheelCollider, TouchesTheGroundWithinItsTravelAndRadius) {
    struct Caso {
        const char* nome;
        float altura;
        float inclinacao;  // degrees about the wheel's forward axis
        bool noChao;
    } casos[] = {
        {"resting on its spring", 0.5f, 0, true}, {"at the end of its travel", 0.7f, 0, true},
        {"just beyond it", 0.71f, 0, false},      {"tilted, the ground further along its up axis", 0.6f, 30, true},
        {"on its side", 0.3f, 90, false},         {"below the ground", -0.1f, 0, false}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        engine::World mundo;
        engine::World::Scope scope(mundo);
        engine::GameObject& o = mundo.scenes().create("Roda");
        o.transform().setPosition({2, caso.altura, 3});
        o.transform().setRotation(Quaternion::euler(0, 0, caso.inclinacao));
        auto& w = o.addComponent<engine::WheelCollider>();
        w.radius = 0.3f;
        w.suspensionDistance = 0.4f;
        engine::WheelHit hit;
        ASSERT_EQ(w.GetGroundHit(hit), caso.noChao);
        if (caso.noChao) {
            EXPECT_NEAR(hit.point.y, 0, 1e-5);
        }
    }
}

TEST(WheelCollider, TurnsWithItsBodysSpeedAlongItsHeading) {
    engine::World mundo;
    engine::World::Scope scope(mundo);
    engine::GameObject& carro = mundo.scenes().create("Carro");
    auto& corpo = carro.addComponent<engine::Rigidbody>();
    engine::GameObject& o = mundo.scenes().create("Roda", &carro);
    o.transform().setLocalPosition({0, 0.5f, 0});
    auto& w = o.addComponent<engine::WheelCollider>();
    w.radius = 0.5f;
    corpo.velocity = {0, 0, std::numbers::pi_v<float>};  // one turn a second
    EXPECT_NEAR(w.rpm(), 60, 1e-3);
    w.steerAngle = 90;
    EXPECT_NEAR(w.rpm(), 0, 1e-3) << "steered across its path";
    o.transform().setLocalPosition({0, 2, 0});
    w.steerAngle = 0;
    EXPECT_EQ(w.rpm(), 0) << "off the ground";
}

}  // namespace
