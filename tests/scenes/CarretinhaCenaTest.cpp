// The map's trailer, its buttons and its workshop built into "MapaNovo" from content.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/UI.h"
#include "game/Car/Carro.h"
#include "game/Game/GameController.h"
#include "game/Trailer/Carrocinha.h"
#include "game/World/EventosCenaPersonagem.h"
#include "game/Trailer/EngatarCarretaSom.h"
#include "game/Workshop/OficinaCarretinha.h"
#include "scenes/Catalogo.h"
#include "scenes/ConteudoMundo.h"
#include "support/TelefoneConteudo.h"

namespace {

// Returns the first button whose object has this name, or nullptr. Calls that chain click()
// directly need the button to be in the scene.
engine::Button* Botao(engine::World& mundo, const std::string& nome) {
    for (engine::Button* b : mundo.scenes().findObjectsOfType<engine::Button>())
        if (b->gameObject().name() == nome) return b;
    return nullptr;
}

TEST(CarretinhaNaCena, TheOwnCarHooksUpTheMapsTrailerAndItsWorkshopStopsTheCar) {
    garagem_test::SalaConteudo sala(1);
    garagem_test::TelefoneConteudo& telefone = sala.telefone(0);
    engine::World& mundo = telefone.mundo();
    {
        engine::World::Scope escopo(mundo);
        mundo.scenes().loadScene("MapaNovo");
    }
    // Loading has to finish and a few frames run before the trailer is looked up.
    telefone.terminarCarregamento();
    sala.frames(3);
    engine::World::Scope escopo(mundo);
    // The content is read again here, so the expected values follow the content files instead of
    // being fixed in the test.
    const scenes::ConteudoMundo m = scenes::CarregarConteudoMundo(GARAGEM_CONTENT_DIR);
    game::Carrocinha* trailer = game::Carrocinha::Instance();
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(trailer->idCarretinha, m.carretinha.idCarretinha);
    EXPECT_EQ(trailer->qtdSons, static_cast<int>(m.carretinha.sons.size()));
    // The trailer keeps one less than the wheel count in the content: a count of 5 would expect 4.
    EXPECT_EQ(trailer->qtdRodasCarretinha, m.carretinha.rodas - 1);
    EXPECT_EQ(trailer->leftWheelColliders.size(), 1u);
    EXPECT_EQ(trailer->rightWheelColliders.size(), 1u);
    EXPECT_FALSE(trailer->attached);
    // The corner that lights the trailer's LEDs asks about this trailer's kit.
    for (const game::EventosCenaPersonagem* e : mundo.scenes().findObjectsOfType<game::EventosCenaPersonagem>())
        if (e->ligarLedCarretinha) {
            EXPECT_EQ(e->idCarretinha, trailer->idCarretinha);
        }

    game::Carro& carro = sala.criarCarro(telefone, 0);
    sala.frames(3);
    ASSERT_NE(carro.carro.engateTransform, nullptr) << "the first car has a hitch point";
    carro.EngateCarro(1);
    sala.frames(3);
    engine::Transform& pose = carro.transform();
    // Moves the car so that its hitch point lands on the trailer's position. With the trailer at x
    // = 10, the car at 0 and the hitch at -2, the car goes to 10 - (-2 - 0) = 12, which puts the
    // hitch at 10. This holds because the rotation is left unchanged.
    pose.setPosition(trailer->transform().position() -
                     (carro.carro.engateTransform->transform().position() - pose.position()));
    sala.frames(3);
    game::EngatarCarretaSom* botoes = game::EngatarCarretaSom::Instance();
    ASSERT_NE(botoes, nullptr);
    // The hook-up button must have become active during the frames after the move; clicking it is
    // what attaches the trailer.
    ASSERT_TRUE(botoes->btnEngatar->activeSelf());
    Botao(mundo, "BtnEngatar")->click();
    sala.frames(2);
    EXPECT_TRUE(trailer->attached);
    // Compares the addresses, so the trailer must refer to this very car's controller and not to
    // an equal one.
    EXPECT_EQ(trailer->carController.get(), carro.carro.controladorVeiculo.get());

    vehicle::VehicleController& motor = *carro.carro.controladorVeiculo;
    // The engine is started first, or the check that entering the workshop stops it would prove
    // nothing.
    motor.startEngine();
    // Shown while the trailer stands in the workshop's zone.
    game::GameController::instance()->bntEntrarOficinaCarretinha->setActive(true);
    engine::Button* entrar = Botao(mundo, "BntEntrarOficinaCarretinha");
    ASSERT_NE(entrar, nullptr);
    entrar->click();
    game::OficinaCarretinha* oficina = game::OficinaCarretinha::Instance();
    ASSERT_NE(oficina, nullptr);
    EXPECT_TRUE(oficina->gameObject().activeSelf());
    EXPECT_FALSE(motor.engineRunning);
    Botao(mundo, "BntSairOficinaCarretinha")->click();
    // Leaving starts the engine again without another call to startEngine, and hides the workshop.
    EXPECT_TRUE(motor.engineRunning);
    EXPECT_FALSE(oficina->gameObject().activeSelf());
}

}  // namespace
