// The map's trailer as content: the ways its block can be wrong, and the trailer,
// its buttons and its workshop built into "MapaNovo" from it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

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
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;

struct Caso {
    const char* nome;
    std::function<void(Json&)> estragar;
    const char* campo;
};

class CarretinhaEstragada : public ::testing::TestWithParam<Caso> {};

TEST_P(CarretinhaEstragada, StopsLoadingWithTheFileAndTheField) {
    const Caso& c = GetParam();
    garagem_test::TempFolder pasta;
    Json json;
    std::ifstream(std::filesystem::path(GARAGEM_CONTENT_DIR) / "mundo.json") >> json;
    c.estragar(json);
    std::ofstream(pasta.path() / "mundo.json") << json.dump(2);
    try {
        scenes::CarregarConteudoMundo(pasta.path());
        FAIL() << "loaded";
    } catch (const scenes::ErroConteudo& erro) {
        EXPECT_THAT(erro.arquivo(), ::testing::EndsWith("mundo.json"));
        EXPECT_EQ(erro.campo(), c.campo) << erro.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Conteudo, CarretinhaEstragada,
    ::testing::Values(Caso{"Missing", [](Json& j) { j.erase("carretinha"); }, "carretinha"},
                      // Box 1 lends its LEDs to "no sound system".
                      Caso{"NoBox", [](Json& j) { j["carretinha"]["sons"] = Json::array(); }, "carretinha.sons"},
                      Caso{"NotAPaintFlag", [](Json& j) { j["carretinha"]["sons"][1][0] = "corRoda"; },
                           "carretinha.sons[1][0]"},
                      Caso{"FlagTwice",
                           [](Json& j) {
                               j["carretinha"]["sons"][2] = {"corCorneta", "corCorneta"};
                           },
                           "carretinha.sons[2][1]"},
                      Caso{"NoWheelModel", [](Json& j) { j["carretinha"]["rodas"] = 0; }, "carretinha.rodas"},
                      Caso{"NameWithAPath", [](Json& j) { j["carretinha"]["nome"] = "../Carro"; }, "carretinha.nome"},
                      Caso{"UnknownField", [](Json& j) { j["carretinha"]["cor"] = "FF0000"; }, "carretinha.cor"}),
    [](const auto& info) { return std::string(info.param.nome); });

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
    telefone.terminarCarregamento();
    sala.frames(3);
    engine::World::Scope escopo(mundo);
    const scenes::ConteudoMundo m = scenes::CarregarConteudoMundo(GARAGEM_CONTENT_DIR);
    game::Carrocinha* trailer = game::Carrocinha::Instance();
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(trailer->idCarretinha, m.carretinha.idCarretinha);
    EXPECT_EQ(trailer->qtdSons, static_cast<int>(m.carretinha.sons.size()));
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
    pose.setPosition(trailer->transform().position() -
                     (carro.carro.engateTransform->transform().position() - pose.position()));
    sala.frames(3);
    game::EngatarCarretaSom* botoes = game::EngatarCarretaSom::Instance();
    ASSERT_NE(botoes, nullptr);
    ASSERT_TRUE(botoes->btnEngatar->activeSelf());
    Botao(mundo, "BtnEngatar")->click();
    sala.frames(2);
    EXPECT_TRUE(trailer->attached);
    EXPECT_EQ(trailer->carController.get(), carro.carro.controladorVeiculo.get());

    vehicle::VehicleController& motor = *carro.carro.controladorVeiculo;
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
    EXPECT_TRUE(motor.engineRunning);
    EXPECT_FALSE(oficina->gameObject().activeSelf());
}

}  // namespace
