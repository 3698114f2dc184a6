// A car's copies on other phones follow its owner's drive a render delay late, show
// its pedals, steering and wheels, stay put while their sync is off (their own drive
// model moves them no more than their owner does) and snap rather than glide across
// a jump.

#include "vehicle/VehicleNetSync.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/GameObject.h"
#include "net/StreamPose.h"
#include "support/Sala.h"
#include "vehicle/VehicleController.h"

namespace {

using engine::Vector3;
using garagem_test::Sala;

constexpr int kSedan = 3;

struct VehicleNetSyncTest : ::testing::Test {
    Sala sala{2};
    game::Carro* dono = nullptr;
    game::Carro* copia = nullptr;
    // The owner's pose at each frame, by its own clock.
    std::map<double, net::StreamPose> historia;

    void SetUp() override {
        // A physics step a frame long: the owner then moves every frame, and where it
        // was at any moment is a straight line between two frames.
        for (std::size_t t = 0; t < sala.tamanho(); ++t) sala.telefone(t).mundo().clock().setFixedDeltaTime(1.0f / 60);
        dono = &sala.criarCarro(sala.telefone(0), kSedan);
        sala.frames(20);
        copia = sala.copia(sala.telefone(1), *dono);
        ASSERT_NE(copia, nullptr);
        vehicle::VehicleController& d = controle(*dono);
        d.canControl = true;
        d.startEngine();
    }
    static vehicle::VehicleController& controle(game::Carro& c) { return *c.carro.controladorVeiculo; }
    static vehicle::VehicleNetSync& sync(game::Carro& c) { return *c.netSyncVeiculo; }
    Vector3 onde(game::Carro& c) { return c.transform().position(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            sala.frames();
            net::StreamPose p;
            p.position = onde(*dono);
            p.rotation = dono->transform().rotation();
            historia[sala.telefone(0).mundo().clock().unscaledTime()] = p;
        }
    }
    // Where the owner was at the moment the copy shows now.
    Vector3 mostrado() {
        const double t = sync(*copia).shownTime(sala.telefone(1).mundo().clock().unscaledTime());
        auto depois = historia.lower_bound(t);
        if (depois == historia.end()) return historia.rbegin()->second.position;
        if (depois == historia.begin()) return depois->second.position;
        auto antes = std::prev(depois);
        const auto s = static_cast<float>((t - antes->first) / (depois->first - antes->first));
        return antes->second.position + (depois->second.position - antes->second.position) * s;
    }
    void parar() {
        vehicle::VehicleController& d = controle(*dono);
        d.throttle = 0;
        d.brake = 1;
        d.steer = 0;
        frames(150);
    }
};

TEST_F(VehicleNetSyncTest, ACopyFollowsItsOwnersDriveAndShowsItsPedalsSteeringAndWheels) {
    vehicle::VehicleController& d = controle(*dono);
    d.throttle = 1;
    d.steer = 0.6f;
    d.wheels[vehicle::FrontLeft].groundMaterial = vehicle::kGroundDirt;
    float pior = 0;
    for (int f = 0; f < 180; ++f) {
        frames(1);
        if (f > 30) pior = std::max(pior, Vector3::distance(onde(*copia), mostrado()));
    }
    EXPECT_LT(pior, 0.02f) << "where its owner was a render delay ago, on its curve";
    EXPECT_GT(Vector3::distance(onde(*copia), onde(*dono)), 0.5f) << "and a little behind";
    const vehicle::VehicleController& c = controle(*copia);
    EXPECT_FLOAT_EQ(c.throttle, 1);
    EXPECT_FLOAT_EQ(c.steer, 0.6f);
    EXPECT_GT(c.speed, 5);
    EXPECT_EQ(c.wheels[vehicle::FrontLeft].groundMaterial, vehicle::kGroundDirt);
    EXPECT_EQ(c.wheels[vehicle::RearRight].groundMaterial, 0);

    parar();
    EXPECT_LT(Vector3::distance(onde(*copia), onde(*dono)), 1e-3f);
    EXPECT_LT(net::degreesBetween(copia->transform().rotation(), dono->transform().rotation()), 0.1f);
    EXPECT_FLOAT_EQ(controle(*copia).brake, 1);
}

TEST_F(VehicleNetSyncTest, SwitchedOffACopyStaysWhereItIsAndSwitchedOnItSnapsToItsOwner) {
    engine::World::Scope scope(sala.telefone(1).mundo());
    sync(*copia).setEnabled(false);
    const Vector3 parada = onde(*copia);
    // Nor does the copy's own drive model move it.
    vehicle::VehicleController& propria = controle(*copia);
    propria.canControl = true;
    propria.startEngine();
    propria.throttle = 1;
    propria.speed = 20;
    controle(*dono).throttle = 1;
    frames(90);
    EXPECT_EQ(onde(*copia), parada);
    EXPECT_GT(Vector3::distance(onde(*dono), parada), 5);

    sync(*copia).setEnabled(true);
    for (int f = 0; f < 10 && onde(*copia) == parada; ++f) frames(1);
    ASSERT_NE(onde(*copia), parada);
    EXPECT_LT(Vector3::distance(onde(*copia), onde(*dono)), 1.5f) << "at its owner, not on the way there";
    parar();
    EXPECT_LT(Vector3::distance(onde(*copia), onde(*dono)), 1e-3f);
}

TEST_F(VehicleNetSyncTest, ACarPutFarAwayIsSnappedThereWithALogLine) {
    frames(10);
    const Vector3 antes = onde(*dono);
    const Vector3 longe = antes + Vector3{300, 0, 0};
    dono->transform().setPosition(longe);
    for (int f = 0; f < 20; ++f) {
        frames(1);
        const Vector3 visto = onde(*copia);
        EXPECT_TRUE(Vector3::distance(visto, antes) < 1e-3f || Vector3::distance(visto, longe) < 1e-3f)
            << "frame " << f << ": never in between";
    }
    EXPECT_LT(Vector3::distance(onde(*copia), longe), 1e-3f);
    EXPECT_TRUE(sala.telefone(1).log().contains("jumped 300"));
}

}  // namespace
