// The workshop as content: the shipped file, and a table of the ways it can be
// wrong, each error naming the file and the field.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

#include "scenes/Catalogo.h"
#include "scenes/ConteudoOficina.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;

TEST(ConteudoOficina, TheShippedWorkshopHasAPagerPerCarCategoryAndAPanelPerCarTarget) {
    const scenes::ConteudoOficina o = scenes::CarregarConteudoOficina(GARAGEM_CONTENT_DIR);
    std::vector<std::string> paginadores, alvos;
    for (const auto& c : o.categorias) paginadores.push_back(c.paginador);
    for (const auto& p : o.paineis) alvos.push_back(p.alvo);
    // The expected pagers come from the code's own list, so a pager added there without a category
    // in the file fails. The match ignores order but not repeats: two categories with the same
    // pager fail as well.
    EXPECT_THAT(paginadores, ::testing::UnorderedElementsAreArray(scenes::PaginadoresOficina()));
    // The seven colour targets are written out here, so a new target needs both a panel in the
    // file and an entry in this list.
    EXPECT_THAT(alvos, ::testing::UnorderedElementsAre("corCarro", "corRoda", "corVidro", "corNeon", "corLedSom",
                                                        "corFarolCarro", "corDecalque"));
    // The value is a count and not the last index: 4 stands for pages 0, 1, 2 and 3.
    EXPECT_EQ(o.bandeiras, 4) << "flag pages 0 to 3";
}

// `estragar` changes the parsed workshop in place; `campo` is the path that the loader must then
// report, list indexes included.
struct Caso {
    const char* nome;
    std::function<void(Json&)> estragar;
    const char* campo;
};

class OficinaEstragada : public ::testing::TestWithParam<Caso> {};

// Starts again from the shipped oficina.json for each case, so one case cannot affect another, and
// writes the result alone into an empty folder.
TEST_P(OficinaEstragada, StopsLoadingWithTheFileAndTheField) {
    const Caso& c = GetParam();
    garagem_test::TempFolder pasta;
    Json json;
    std::ifstream(std::filesystem::path(GARAGEM_CONTENT_DIR) / "oficina.json") >> json;
    c.estragar(json);
    std::ofstream(pasta.path() / "oficina.json") << json.dump(2);
    try {
        scenes::CarregarConteudoOficina(pasta.path());
        FAIL() << "loaded";
    } catch (const scenes::ErroConteudo& erro) {
        EXPECT_THAT(erro.arquivo(), ::testing::EndsWith("oficina.json"));
        // The exact path matters, because another fault in the same file would also raise
        // ErroConteudo and hide that the intended check is gone.
        EXPECT_EQ(erro.campo(), c.campo) << erro.what();
    }
}

// Each case breaks one rule. A slider needs a maximum above its minimum, so equal ends are refused
// at `maximo`, and its limits are whole numbers, so 1.5 is refused too. A start of 101 lies
// outside the first slider's shipped range and would stop being a fault if that range grew to
// include it. "#GG0000" has the length of a colour, but G is not a hexadecimal digit. Repeated
// names are reported on the later entry.
INSTANTIATE_TEST_SUITE_P(
    Conteudo, OficinaEstragada,
    ::testing::Values(
        Caso{"UnknownPager", [](Json& j) { j["categorias"][0]["paginador"] = "rodinhas"; }, "categorias[0].paginador"},
        Caso{"UnknownTarget", [](Json& j) { j["paineis"][1]["alvo"] = "corTeto"; }, "paineis[1].alvo"},
        Caso{"UnknownOperation", [](Json& j) { j["sliders"][2]["operacao"] = "Explodir"; }, "sliders[2].operacao"},
        Caso{"NameWithAPath", [](Json& j) { j["categorias"][1]["nome"] = "../Rodas"; }, "categorias[1].nome"},
        Caso{"NameTwice", [](Json& j) { j["paineis"][1]["nome"] = j["paineis"][0]["nome"]; }, "paineis[1].nome"},
        Caso{"EmptyRange", [](Json& j) { j["sliders"][0]["maximo"] = j["sliders"][0]["minimo"]; },
             "sliders[0].maximo"},
        Caso{"StartOutsideTheRange", [](Json& j) { j["sliders"][0]["inicial"] = 101; }, "sliders[0].inicial"},
        Caso{"FractionalNumber", [](Json& j) { j["sliders"][0]["maximo"] = 1.5; }, "sliders[0].maximo"},
        Caso{"PresetNotAColour", [](Json& j) { j["presets"][3] = "#GG0000"; }, "presets[3]"},
        Caso{"NoCategories", [](Json& j) { j["categorias"] = Json::array(); }, "categorias"},
        Caso{"NoFlagPages", [](Json& j) { j["bandeiras"] = 0; }, "bandeiras"},
        Caso{"UnknownField", [](Json& j) { j["paineis"][0]["cor"] = "FF0000"; }, "paineis[0].cor"}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
