// The car as its driver drives it from the screen: at the wheel the stick is the
// throttle and the steering and the brake button brakes, also after the car is
// reloaded; on foot beside it, the same stick walks the character and leaves the
// car alone.

#include <gtest/gtest.h>

#include "engine/TouchControls.h"
#include "game/Car/Carro.h"
#include "support/NaTela.h"
#include "support/PontosDePartida.h"
#include "support/SalaOnline.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleInput.h"

namespace {

using garagem_test::SalaOnline;
using garagem_test::TelefoneConteudo;

struct Volante : ::testing::Test {
    SalaOnline sala{1};
    TelefoneConteudo& t = sala.entrar({"motorista"});

    engine::TouchControls& controles() { return *t.mundo().service<engine::TouchControls>(); }
    game::Carro& carro() { return *sala.carroProprio(t); }
    // How far the car went along its heading in that many frames.
    float andou(int frames) {
        const engine::Vector3 antes = carro().transform().position();
        const engine::Vector3 frente = carro().transform().rotation().rotate({0, 0, 1});
        sala.frames(frames);
        return engine::Vector3::dot(carro().transform().position() - antes, frente);
    }
};

TEST_F(Volante, AtTheWheelTheStickDrivesAndTheBrakeStops) {
    garagem_test::AoVolante(sala, t);
    controles().setAxis(vehicle::kThrottleAxis, 1);
    EXPECT_GT(andou(120), 2.0f) << "the stick pushed forward does not drive the car";
    controles().setAxis(vehicle::kThrottleAxis, 0);
    controles().press(vehicle::kBrakeButton);
    sala.frames(240);
    EXPECT_NEAR(carro().carro.controladorVeiculo->speed, 0, 0.01f) << "the brake does not stop the car";
    controles().release(vehicle::kBrakeButton);
    controles().setAxis(vehicle::kThrottleAxis, -1);
    EXPECT_LT(andou(120), -0.5f) << "the stick pulled back does not reverse";
}

TEST_F(Volante, OnFootTheStickLeavesTheCarAlone) {
    garagem_test::NaPorta(sala, t);
    // Past the car's start, which hands its control away.
    sala.frames(30);
    controles().setAxis(vehicle::kThrottleAxis, 1);
    controles().setAxis(vehicle::kSteerAxis, 1);
    sala.frames(120);
    const vehicle::VehicleController& controlador = *carro().carro.controladorVeiculo;
    EXPECT_EQ(controlador.throttle, 0);
    EXPECT_EQ(controlador.steer, 0);
    EXPECT_NEAR(controlador.speed, 0, 0.01f);
}

TEST_F(Volante, ACarReloadedAtTheWheelStaysDrivable) {
    garagem_test::AoVolante(sala, t);
    ASSERT_TRUE(garagem_test::TocarNaTela(t.mundo(), "BntRecarregarCarro"));
    sala.frames(60);
    controles().setAxis(vehicle::kThrottleAxis, 1);
    EXPECT_GT(andou(120), 2.0f);
}

}  // namespace
