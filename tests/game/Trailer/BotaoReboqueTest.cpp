// The HUD's ramp button: shown while the truck's own driver stands at the ramp
// control, and to nobody else; pressed, it moves the ramp on every phone.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/FuncaoCarroUI.h"
#include "game/Game/GameController.h"
#include "scenes/GameControllerCena.h"
#include "support/TelefoneConteudo.h"

namespace {

using engine::Vector3;
using game::Carro;
using game::GameController;
using game::PersonagemController;
using garagem_test::SalaConteudo;
using garagem_test::TelefoneConteudo;

// Numbers for criarCarro and criarPersonagem: the driver's phone gets kGuincho and the other
// kSedanzinho, whichever phone drives.
constexpr int kGuincho = 200;
constexpr int kSedanzinho = 0;
constexpr int kLeticia = 1;
constexpr int kEnzo = 2;

// Phone `motorista` plays with the tow truck, the other phone with a car.
struct Rampa {
    // Spawns everything on both phones before any frame runs, then gives the room three frames
    // before the objects are moved into place.
    explicit Rampa(std::size_t motorista) : motorista(motorista) {
        for (std::size_t t = 0; t < 2; ++t) {
            personagens[t] = &sala.criarPersonagem(sala.telefone(t), t == 0 ? kLeticia : kEnzo);
            carros[t] = &sala.criarCarro(sala.telefone(t), t == motorista ? kGuincho : kSedanzinho);
            gcs[t] = &scenes::CriarGameController(sala.telefone(t).mundo());
        }
        sala.frames(3);
        for (std::size_t t = 0; t < 2; ++t) {
            engine::World::Scope scope(sala.telefone(t).mundo());
            // The truck stands at the origin, the other car 40 units off and both characters about
            // 28 units away, so nobody is at the ramp when a test begins.
            carros[t]->transform().setPosition(t == motorista ? Vector3{} : Vector3{40, 0, 0});
            personagens[t]->transform().setPosition({-20, 0, -20});
        }
        sala.frames(30);
    }

    // The ramp control of the truck, in the world.
    Vector3 controle() {
        Carro& g = *carros[motorista];
        // Searched by name in the driver's own copy of the truck on each call, so the point
        // follows the truck. The object must exist, as the result is used directly.
        engine::GameObject* o = garagem_test::Procurar(g.gameObject(), "UsarReboqueCaminhao");
        return o->transform().position();
    }
    void andarAte(std::size_t t, Vector3 onde) {
        engine::World::Scope scope(sala.telefone(t).mundo());
        // Puts the character's origin 0.9 below the given point: a control at height 1 places it
        // at 0.1. The frames that follow let both phones react to the move.
        personagens[t]->transform().setPosition(onde - Vector3{0, 0.9f, 0});
        sala.frames(30);
    }
    bool botaoMostrado(std::size_t t) {
        const auto& b = gcs[t]->auxCaminhao.bntUsarReboque;
        // An unset button counts as hidden, and so does one whose parent panel is off.
        return b && b->activeInHierarchy();
    }

    SalaConteudo sala{2};
    std::size_t motorista;
    PersonagemController* personagens[2] = {};
    Carro* carros[2] = {};
    GameController* gcs[2] = {};
};

TEST(BotaoReboque, ShowsOnlyForTheTrucksOwnerAtTheRampAndHidesWhenWalkingAway) {
    Rampa rampa(0);
    EXPECT_FALSE(rampa.botaoMostrado(0)) << "hidden until the driver is at the ramp";
    EXPECT_FALSE(rampa.botaoMostrado(1));

    // Phone 1 plays with the other car, so its character at the ramp must bring up the button on
    // neither phone.
    rampa.andarAte(1, rampa.controle());
    EXPECT_FALSE(rampa.botaoMostrado(0)) << "another player at the ramp";
    EXPECT_FALSE(rampa.botaoMostrado(1)) << "another player at the ramp";

    rampa.andarAte(0, rampa.controle());
    EXPECT_TRUE(rampa.botaoMostrado(0));
    EXPECT_FALSE(rampa.botaoMostrado(1));
    {
        // Makes phone 0's world the current one before the panel is fetched through its static
        // accessor.
        engine::World::Scope scope(rampa.sala.telefone(0).mundo());
        const auto& portaMala = game::FuncaoCarroUI::instance()->bntAbrirPortaMala;
        ASSERT_TRUE(portaMala);
        EXPECT_FALSE(portaMala->interactable) << "the panel was refreshed for the truck, which has no trunk";
    }

    // Six units to the side of the control is far enough to count as having left.
    rampa.andarAte(0, rampa.controle() + Vector3{6, 0, 0});
    EXPECT_FALSE(rampa.botaoMostrado(0)) << "walked away";
}

TEST(BotaoReboque, PressedItLowersTheRampOnEveryPhone) {
    // The second phone drives this time, so the button is also tried with a driver other than
    // phone 0.
    Rampa rampa(1);
    rampa.andarAte(1, rampa.controle());
    ASSERT_TRUE(rampa.botaoMostrado(1));
    {
        engine::World::Scope scope(rampa.sala.telefone(1).mundo());
        rampa.gcs[1]->auxCaminhao.buttonUsarReboque->click();
    }
    rampa.sala.frames(3);
    for (std::size_t t = 0; t < 2; ++t) {
        // Looks up each phone's copy by the truck's view id; phone 0 holds a remote copy, so the
        // press must have travelled there within the three frames.
        auto* g = rampa.sala.copia<Carro>(rampa.sala.telefone(t), rampa.carros[1]->netView->viewId());
        EXPECT_TRUE(g->caminhao.abrirReboque) << "phone " << t;
    }
}

}  // namespace
