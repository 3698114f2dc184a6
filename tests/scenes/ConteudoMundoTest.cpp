// The map's world as content: the shipped file, a table of the ways it can be
// wrong, each error naming the file and the field, and the map scene built from it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "game/World/AudioListnerController.h"
#include "game/World/ClimaController.h"
#include "game/World/EventoTurboTemporario.h"
#include "game/World/EventosCenaCarro.h"
#include "game/World/MapaGPS.h"
#include "scenes/Catalogo.h"
#include "scenes/ConteudoMundo.h"
#include "support/TelefoneConteudo.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;

TEST(ConteudoMundo, TheShippedWorldHasEveryKindOfZone) {
    const scenes::ConteudoMundo m = scenes::CarregarConteudoMundo(GARAGEM_CONTENT_DIR);
    // Flags are stored as "component.flag" because a flag name alone is not unique:
    // oficinaCarroEposto belongs to both EventosCenas and EventosCenaCarro. Being a set, it counts
    // a flag once however many zones carry it.
    std::set<std::string> flags;
    for (const auto& z : m.zonas)
        for (const auto& f : z.flags) flags.insert(z.componente + "." + f);
    for (const char* esperada :
         {"EventosCenas.oficinaCarroEposto", "EventosCenas.oficinaCarretinha", "EventosCenas.portaoConstrucao",
          "EventosCenas.destinoGPS", "EventosCenaCarro.oficinaCarroEposto", "EventosCenaPersonagem.ligarLedCarretinha",
          "EventosCenaPersonagem.lojaDeRoupa", "AguaController.lavaJato", "EventoTurboTemporario.eggDoisCarros",
          "EventoTurboTemporario.SaveiroCros", "EventoTurboTemporario.GolQuadrado",
          "EventoTurboTemporario.SaveiroG4", "EventoTurboTemporario.Amarok", "EventoTurboTemporario.Golf",
          "EventoTurboTemporario.L200", "EventoTurboTemporario.SaveiroQuadrada"})
        EXPECT_EQ(flags.count(esperada), 1u) << esperada;
    // Eight is a requirement of the loader too: the SevenFilters case below removes the last one
    // and must be refused.
    EXPECT_EQ(m.filtros.size(), 8u);
    EXPECT_FALSE(m.destinos.empty());
}

// There is no file name in this row, unlike the table for the menu content, because each case
// spoils mundo.json.
struct Caso {
    const char* nome;
    std::function<void(Json&)> estragar;
    const char* campo;
};

class MundoEstragado : public ::testing::TestWithParam<Caso> {};

// The folder starts empty and receives only the spoiled mundo.json, since this loader is called on
// its own and not as part of the full content.
TEST_P(MundoEstragado, StopsLoadingWithTheFileAndTheField) {
    const Caso& c = GetParam();
    garagem_test::TempFolder pasta;
    Json json;
    std::ifstream(std::filesystem::path(GARAGEM_CONTENT_DIR) / "mundo.json") >> json;
    c.estragar(json);
    std::ofstream(pasta.path() / "mundo.json") << json.dump(2);
    try {
        scenes::CarregarConteudoMundo(pasta.path());
        // Reached only if the spoiled file was accepted; it ends the test, so the checks in the
        // catch block are not mistaken for a pass.
        FAIL() << "loaded";
    } catch (const scenes::ErroConteudo& erro) {
        EXPECT_THAT(erro.arquivo(), ::testing::EndsWith("mundo.json"));
        EXPECT_EQ(erro.campo(), c.campo) << erro.what();
    }
}

// The indexes refer to positions in the shipped mundo.json, so reordering its zones can change
// what a case tests. For example, FlagTwice needs zone 0 to be of a component that accepts
// destinoGPS; the first copy then passes and the second is reported as flags[1]. FlatZone sets
// only the middle size to 0, and EasterEggVariantOutOfRange shows that 3 is already too high.
INSTANTIATE_TEST_SUITE_P(
    Conteudo, MundoEstragado,
    ::testing::Values(
        Caso{"UnknownComponent", [](Json& j) { j["zonas"][0]["componente"] = "Explosao"; }, "zonas[0].componente"},
        Caso{"FlagOfAnotherComponent", [](Json& j) { j["zonas"][2]["flags"][0] = "lavaJato"; }, "zonas[2].flags[0]"},
        Caso{"FlagTwice", [](Json& j) { j["zonas"][0]["flags"] = {"destinoGPS", "destinoGPS"}; },
             "zonas[0].flags[1]"},
        Caso{"ZoneNameTwice", [](Json& j) { j["zonas"][1]["nome"] = j["zonas"][0]["nome"]; }, "zonas[1].nome"},
        Caso{"NameWithAPath", [](Json& j) { j["destinos"][0]["nome"] = "../Menu"; }, "destinos[0].nome"},
        Caso{"FlatZone", [](Json& j) { j["zonas"][3]["tamanho"][1] = 0; }, "zonas[3].tamanho[1]"},
        Caso{"TwoCoordinates", [](Json& j) { j["props"][0]["posicao"] = {1, 2}; }, "props[0].posicao"},
        Caso{"EasterEggVariantOutOfRange", [](Json& j) { j["zonas"][9]["numEasterEgg"] = 3; },
             "zonas[9].numEasterEgg"},
        Caso{"SevenFilters", [](Json& j) { j["filtros"].erase(7); }, "filtros"},
        Caso{"WaterNotAColour", [](Json& j) { j["aguaNoite"] = "azul"; }, "aguaNoite"},
        Caso{"NegativeKick", [](Json& j) { j["forcaBola"] = -1; }, "forcaBola"},
        Caso{"UnknownField", [](Json& j) { j["zonas"][0]["cor"] = "FF0000"; }, "zonas[0].cor"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The map's trailer block.
INSTANTIATE_TEST_SUITE_P(
    Carretinha, MundoEstragado,
    ::testing::Values(Caso{"Missing", [](Json& j) { j.erase("carretinha"); }, "carretinha"},
                      // Box 1 lends its LEDs to "no sound system".
                      Caso{"NoBox", [](Json& j) { j["carretinha"]["sons"] = Json::array(); }, "carretinha.sons"},
                      Caso{"NotAPaintFlag", [](Json& j) { j["carretinha"]["sons"][1][0] = "corRoda"; },
                           "carretinha.sons[1][0]"},
                      Caso{"FlagTwice",
                           [](Json& j) {
                               // Two plain strings in braces become a JSON list, not a key with
                               // its value, so the repeated flag sits at index 1 of the box.
                               j["carretinha"]["sons"][2] = {"corCorneta", "corCorneta"};
                           },
                           "carretinha.sons[2][1]"},
                      Caso{"NoWheelModel", [](Json& j) { j["carretinha"]["rodas"] = 0; }, "carretinha.rodas"},
                      Caso{"NameWithAPath", [](Json& j) { j["carretinha"]["nome"] = "../Carro"; }, "carretinha.nome"},
                      Caso{"UnknownField", [](Json& j) { j["carretinha"]["cor"] = "FF0000"; }, "carretinha.cor"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Builds the real map scene on a single phone and compares it with the content file it came from.
TEST(MundoNaCena, TheMapSceneHasTheWorldsPiecesFromContent) {
    garagem_test::SalaConteudo sala(1);
    engine::World& mundo = sala.telefone(0).mundo();
    {
        // This scope covers only the request to load. The frames that carry the load out run after
        // it has closed, and a new scope is opened for the checks.
        engine::World::Scope escopo(mundo);
        mundo.scenes().loadScene("MapaNovo");
    }
    sala.telefone(0).terminarCarregamento();
    // The checks look at the scene three frames after loading has ended, not at the moment it
    // ends.
    sala.frames(3);
    // Needed by the instance() calls below, which take no world and so depend on the one in scope.
    engine::World::Scope escopo(mundo);
    // The file is read again so that expected values such as the probe texture and the number of
    // destinations come from the content and need no change when it does.
    const scenes::ConteudoMundo m = scenes::CarregarConteudoMundo(GARAGEM_CONTENT_DIR);
    auto* clima = mundo.scenes().findObjectOfType<game::ClimaController>();
    ASSERT_NE(clima, nullptr);
    EXPECT_EQ(clima->levelLightmapData->loaded(), 0);
    EXPECT_EQ(clima->Filters.size(), 8u);
    // Probe 2 must show its `manha` texture, which goes with lightmap set 0 as the state the map
    // starts in.
    EXPECT_EQ(clima->reflectionProbes.reflectionProbe2->texture->reference, m.probes[2].manha);
    game::MapaGPS* gps = game::MapaGPS::instance();
    ASSERT_NE(gps, nullptr);
    EXPECT_EQ(gps->targets.size(), m.destinos.size());
    // These counts are fixed numbers, unlike the destinations above, so adding or removing such a
    // zone in mundo.json means changing them here.
    EXPECT_EQ(mundo.scenes().findObjectsOfType<game::EventoTurboTemporario>().size(), 9u);
    EXPECT_EQ(mundo.scenes().findObjectsOfType<game::EventosCenaCarro>().size(), 1u);
    EXPECT_NE(mundo.scenes().findWithTag("PostoCombustivel"), nullptr);
    EXPECT_NE(game::AudioListnerController::instance(), nullptr);
}

}  // namespace
