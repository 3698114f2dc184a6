// A copy's states of its owner and the pose it shows between them, past them and
// across a jump; and the pose arithmetic under it.

#include "net/Snapshots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Quaternion;
using engine::Vector3;
using net::SnapshotPush;
using net::StreamPose;

struct Nada {};
using Estados = net::Snapshots<Nada>;

constexpr double kIntervalo = 1.0 / 15;
constexpr double kAtraso = 0.1;
constexpr float kPi = 3.14159265f;

// An owner driving a circle of radius 20 m at 15 m/s, seen from above.
StreamPose NaCurva(double t) {
    const float raio = 20, w = 15.0f / raio;
    const float a = w * static_cast<float>(t);
    StreamPose p;
    p.position = {raio * std::sin(a), 0, raio * (1 - std::cos(a))};
    p.velocity = {raio * w * std::cos(a), 0, raio * w * std::sin(a)};
    p.rotation = Quaternion::euler(0, 90 - a * 180 / kPi, 0);
    p.angularVelocity = {0, -w, 0};
    return p;
}

StreamPose EmLinha(double t) {
    StreamPose p;
    p.position = {3 * static_cast<float>(t), 0, 0};
    p.velocity = {3, 0, 0};
    return p;
}

// An owner sending every interval from 0, each state arriving one frame later.
struct Dono {
    std::function<StreamPose(double)> pose;
    double proximo = 0;
    // Everything that has arrived by `local`.
    void ate(Estados& estados, double local) {
        for (; proximo + 1.0 / 60 <= local + 1e-9; proximo += kIntervalo) estados.push(proximo, proximo + 1.0 / 60, pose(proximo), {});
    }
};

void Encher(Estados& estados, const std::function<StreamPose(double)>& dono, double ate) {
    Dono{dono}.ate(estados, ate + 1.0 / 60);
}

TEST(Snapshots, ACopyShowsItsOwnerARenderDelayAgoOnlyLateNotElsewhere) {
    struct Caso {
        const char* nome;
        std::function<StreamPose(double)> dono;
        float erroMaximo;
    };
    // A straight line is exact; on the circle the cubic keeps to the curve within a
    // millimetre, where a straight chord between states would cut in by 6 mm.
    const Caso casos[] = {{"straight", EmLinha, 1e-4f}, {"circle", NaCurva, 0.001f}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Estados estados(75);
        Dono dono{c.dono};
        for (double local = 1.0; local < 3; local += 1.0 / 60) {
            dono.ate(estados, local);
            const auto mostrado = estados.at(local, kAtraso);
            ASSERT_TRUE(mostrado);
            const double momento = local - 1.0 / 60 - kAtraso;
            EXPECT_NEAR(estados.shownTime(local, kAtraso), momento, 1e-9);
            EXPECT_LT(Vector3::distance(mostrado->pose.position, c.dono(momento).position), c.erroMaximo) << local;
            EXPECT_LT(net::degreesBetween(mostrado->pose.rotation, c.dono(momento).rotation), 0.1f) << local;
            EXPECT_FALSE(mostrado->extrapolated);
        }
    }
}

TEST(Snapshots, WhenStatesStopTheCopyGoesOnBrieflyThenHolds) {
    Estados estados(75);
    Encher(estados, EmLinha, 1);
    const double ultimo = estados.latest()->time;
    struct Caso {
        double depois;  // owner seconds past the last state
        float x;
        bool extrapolated;
    };
    const Caso casos[] = {
        {-0.02, 3 * static_cast<float>(ultimo - 0.02), false},
        {0.1, 3 * static_cast<float>(ultimo + 0.1), true},
        {net::kMaxExtrapolation, 3 * static_cast<float>(ultimo) + 3 * net::kMaxExtrapolation, true},
        {5.0, 3 * static_cast<float>(ultimo) + 3 * net::kMaxExtrapolation, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.depois);
        const auto mostrado = estados.at(ultimo + c.depois + 1.0 / 60 + kAtraso, kAtraso);
        ASSERT_TRUE(mostrado);
        EXPECT_NEAR(mostrado->pose.position.x, c.x, 1e-3);
        EXPECT_EQ(mostrado->extrapolated, c.extrapolated);
    }
}

TEST(Snapshots, AStateBeyondWhatTheOwnerCouldDriveIsATeleportNotAPath) {
    Estados estados(75);
    Encher(estados, EmLinha, 1);
    const double t = estados.latest()->time + kIntervalo;
    StreamPose longe = EmLinha(t);
    longe.position.x += 500;
    EXPECT_EQ(estados.push(t, t + 1.0 / 60, longe, {}), SnapshotPush::Teleport);
    // At once, and through the render delay, the copy stands there: nothing in between.
    for (double local = t + 1.0 / 60; local < t + 1.0 / 60 + kAtraso; local += 0.01) {
        const auto mostrado = estados.at(local, kAtraso);
        EXPECT_NEAR(mostrado->pose.position.x, longe.position.x, 1e-3) << local;
    }
    EXPECT_EQ(estados.push(t, t + 0.1, EmLinha(t), {}), SnapshotPush::Stale) << "no older or repeated state";
    EXPECT_EQ(estados.push(t + kIntervalo, t + 0.2, longe, {}), SnapshotPush::Added);
}

TEST(Snapshots, BeforeItsFirstStateIsDueTheCopyHoldsThatState) {
    Estados estados(75);
    EXPECT_FALSE(estados.at(0, kAtraso)) << "nothing to show yet";
    EXPECT_EQ(estados.push(10, 0.5, EmLinha(10), {}), SnapshotPush::First);
    const auto mostrado = estados.at(0.5, kAtraso);
    ASSERT_TRUE(mostrado);
    EXPECT_NEAR(mostrado->pose.position.x, 30, 1e-4) << "a late joiner's copy stands where its owner is";
}

TEST(StreamPose, RotationsAreCheckedAndTurned) {
    EXPECT_FALSE(net::asRotation({0, 0, 0, 0}));
    EXPECT_FALSE(net::asRotation({0, 0, 0, 3}));
    EXPECT_TRUE(net::asRotation({0, 0, 0, 1.01f}));
    const Quaternion a = Quaternion::euler(0, 10, 0), b = Quaternion::euler(0, 70, 0);
    EXPECT_NEAR(net::degreesBetween(a, b), 60, 1e-3);
    EXPECT_NEAR(net::degreesBetween(net::slerp(a, b, 0.25f), a), 15, 1e-3);
    // The same rotation written with the opposite sign is no turn at all.
    EXPECT_NEAR(net::degreesBetween(a, {-a.x, -a.y, -a.z, -a.w}), 0, 1e-2);
    const Vector3 w = net::angularVelocity(a, b, 2);
    EXPECT_NEAR(w.y, 30 * kPi / 180, 1e-4);
    StreamPose girando;
    girando.rotation = a;
    girando.angularVelocity = w;
    EXPECT_NEAR(net::degreesBetween(net::ahead(girando, 2).rotation, b), 0, 0.05);
}

}  // namespace
