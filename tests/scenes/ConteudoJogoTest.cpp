// The characters, the localisation table and the menu settings as content: what
// the shipped files hold, and a table of the ways each file can be wrong, each
// error naming the file and the field.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

#include "scenes/ConteudoJogo.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using scenes::ConteudoJogo;
using scenes::ErroConteudo;

// The shipped content is read on the first call and then shared by the tests that only look at it.
// If loading throws, the static stays uninitialised and the next caller tries again.
const ConteudoJogo& Real() {
    static const ConteudoJogo conteudo = scenes::CarregarConteudo(GARAGEM_CONTENT_DIR);
    return conteudo;
}

TEST(ConteudoDoMenu, HasTheNineCharactersWithTheirTemplatesMeshesAndClothes) {
    const scenes::CatalogoPersonagens& p = Real().personagens;
    ASSERT_EQ(p.personagens.size(), 9u);
    // Seven players and two NPCs make up the nine. Order counts: identifier 4 is the fifth player,
    // Wilson, and 101 is the second NPC, Ze.
    EXPECT_THAT(p.nomePlayers(), ::testing::ElementsAre("Leo", "Leticia", "Enzo", "Patricia", "Wilson", "Sarah", "Cleiton"));
    EXPECT_THAT(p.nomeNPC(), ::testing::ElementsAre("Edilsom", "Ze"));
    EXPECT_EQ(scenes::CaminhoTemplate(*p.personagem(4)), "Player/Wilson");
    EXPECT_EQ(scenes::CaminhoTemplate(*p.personagem(101)), "NPC/Ze");
    for (const scenes::ModeloPersonagem& m : p.personagens) {
        // These are lower bounds, five meshes and eleven textures per clothing list. The
        // FourMeshes and TenClothes cases below check that one fewer is refused. The name is
        // streamed so a failure tells which character is short.
        EXPECT_GE(m.meshSkins.size(), 5u) << m.nome;
        for (const auto& roupas : m.texturaSkin) EXPECT_GE(roupas.size(), 11u) << m.nome;
    }
}

TEST(ConteudoDoMenu, SettingsAreHttpsAndTheTableHasTheEighteenLanguages) {
    const scenes::ConfiguracaoMenu& m = Real().menu;
    EXPECT_THAT(m.hostNoticias, ::testing::StartsWith("https://"));
    EXPECT_FALSE(m.identificadorLoja.empty());
    EXPECT_EQ(Real().idiomas.languages.size(), 18u);
}

// A copy of the shipped content folder in which a case spoils one thing.
class Estragado {
public:
    // Everything is copied, subfolders included, so that the one file a case changes is the only
    // difference from content that loads.
    Estragado() {
        for (const auto& entrada : fs::directory_iterator(GARAGEM_CONTENT_DIR))
            fs::copy(entrada.path(), pasta_ / entrada.path().filename().string(), fs::copy_options::recursive);
    }
    Json ler(const std::string& arquivo) const {
        std::ifstream entrada(pasta_ / arquivo);
        return Json::parse(entrada);
    }
    // The method is const because it changes the file on disk and not the object. The temporary
    // stream closes at the end of the statement, so the text is complete before the loader opens
    // it.
    void escrever(const std::string& arquivo, const Json& json) const {
        std::ofstream(pasta_ / arquivo) << json.dump(2);
    }
    // Writes raw text, for what a Json value cannot hold: a repeated key, an unclosed list, or
    // nesting too deep to build first.
    void escreverTexto(const std::string& arquivo, const std::string& texto) const {
        std::ofstream(pasta_ / arquivo) << texto;
    }
    // The reference points into the member folder, so the Estragado must outlive its use.
    const fs::path& pasta() const { return pasta_.path(); }

private:
    garagem_test::TempFolder pasta_;
};

// One row of the table. `estragar` edits the parsed file in place and `campo` is the exact path
// the error must give. `nome` becomes part of the test name, so it needs to be unique and made of
// letters and digits.
struct Caso {
    const char* nome;
    const char* arquivo;
    std::function<void(Json&)> estragar;
    const char* campo;
};

class ConteudoDoMenuEstragado : public ::testing::TestWithParam<Caso> {};

// Reads the good file, spoils it in memory, writes it back and loads the whole folder. FAIL leaves
// the test when nothing is thrown, and an exception of another type is not caught here, so
// GoogleTest reports it as a failure.
TEST_P(ConteudoDoMenuEstragado, StopsLoadingWithTheFileAndTheField) {
    const Caso& c = GetParam();
    Estragado estragado;
    Json json = estragado.ler(c.arquivo);
    c.estragar(json);
    estragado.escrever(c.arquivo, json);
    try {
        scenes::CarregarConteudo(estragado.pasta());
        FAIL() << "loaded";
    } catch (const ErroConteudo& erro) {
        // Only the end of the path is compared, because the folder in front of it is temporary.
        // The field must match exactly, and the full message is printed when it does not.
        EXPECT_THAT(erro.arquivo(), ::testing::EndsWith(c.arquivo));
        EXPECT_EQ(erro.campo(), c.campo) << erro.what();
    }
}

// Returns a reference into the document, so edits made through it land in the file that is written
// back. It relies on Leo being the first entry.
Json& Leo(Json& j) { return j["personagens"][0]; }

// Paths point at the entry where the fault shows. Giving Leo identifier 1 is reported on
// personagens[1], the second holder, and a repeated language pushed after the eighteen lands on
// idiomas[18]. Erasing by index leaves a list one short: erase(4) leaves four meshes and erase(10)
// ten textures, so these cases depend on the shipped lengths. A texture used as a mesh is a real
// asset of the wrong kind, unlike "malhas/nada".
INSTANTIATE_TEST_SUITE_P(
    Conteudo, ConteudoDoMenuEstragado,
    ::testing::Values(
        Caso{"CharacterMissing", "personagens.json", [](Json& j) { j["personagens"].erase(8); }, "personagens"},
        Caso{"IdentifierOutsideTheTable", "personagens.json", [](Json& j) { Leo(j)["idPlayer"] = 7; },
             "personagens[0].idPlayer"},
        Caso{"IdentifierTwice", "personagens.json", [](Json& j) { Leo(j)["idPlayer"] = 1; }, "personagens[1].idPlayer"},
        Caso{"NpcFlagWrong", "personagens.json", [](Json& j) { Leo(j)["npc"] = true; }, "personagens[0].npc"},
        Caso{"NameWithAPath", "personagens.json", [](Json& j) { Leo(j)["nome"] = "../Leo"; }, "personagens[0].nome"},
        Caso{"FourMeshes", "personagens.json", [](Json& j) { Leo(j)["meshSkins"].erase(4); },
             "personagens[0].meshSkins"},
        Caso{"TenClothes", "personagens.json", [](Json& j) { Leo(j)["texturaSkin"][2].erase(10); },
             "personagens[0].texturaSkin[2]"},
        Caso{"MeshNotAnAsset", "personagens.json", [](Json& j) { Leo(j)["meshSkins"][1] = "malhas/nada"; },
             "personagens[0].meshSkins[1]"},
        Caso{"TextureGivenAsMesh", "personagens.json",
             [](Json& j) { Leo(j)["meshSkins"][0] = Leo(j)["texturaSkin"][0][0]; }, "personagens[0].meshSkins[0]"},
        Caso{"UnknownCharacterField", "personagens.json", [](Json& j) { Leo(j)["cor"] = 1; }, "personagens[0].cor"},
        Caso{"LanguageTwice", "localizacao.json", [](Json& j) { j["idiomas"].push_back("eng"); }, "idiomas[18]"},
        Caso{"TextMissingALanguage", "localizacao.json", [](Json& j) { j["textos"]["txtSaiu"].erase("uk"); },
             "textos.txtSaiu.uk"},
        Caso{"TextInAnUnlistedLanguage", "localizacao.json", [](Json& j) { j["textos"]["txtSaiu"]["xx"] = "a"; },
             "textos.txtSaiu.xx"},
        Caso{"TextNotAText", "localizacao.json", [](Json& j) { j["textos"]["txtEntrou"]["es"] = 3; },
             "textos.txtEntrou.es"},
        Caso{"NoTexts", "localizacao.json", [](Json& j) { j["textos"] = Json::object(); }, "textos"},
        Caso{"PlainHttpHost", "menu.json", [](Json& j) { j["hostNoticias"] = "http://arquivos.example"; },
             "hostNoticias"},
        Caso{"HostWithAPath", "menu.json", [](Json& j) { j["hostNoticias"] = "https://arquivos.example/x"; },
             "hostNoticias"},
        Caso{"LinkWithABlank", "menu.json", [](Json& j) { j["paginas"]["grupoFas"]["url"] = "https://a.example/a b"; },
             "paginas.grupoFas.url"},
        Caso{"VideoNotHttps", "menu.json", [](Json& j) { j["videos"][0] = "javascript:alert(1)"; }, "videos[0]"},
        Caso{"PageMissing", "menu.json", [](Json& j) { j["paginas"].erase("servidorChat"); },
             "paginas.servidorChat"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(ConteudoDoMenuTexto, ARepeatedKeyOrBrokenJsonNamesTheFile) {
    // A repeated key can be named as the field. Text that breaks off has no field to name, so an
    // empty one is expected.
    for (const auto& [texto, campo] : {std::pair<std::string, std::string>{R"({"idiomas": [], "idiomas": []})", "idiomas"},
                                       {"{ \"idiomas\": [", ""}}) {
        // A fresh copy for each text, so nothing carries over from the round before.
        Estragado estragado;
        estragado.escreverTexto("localizacao.json", texto);
        try {
            scenes::CarregarConteudo(estragado.pasta());
            FAIL() << texto;
        } catch (const ErroConteudo& erro) {
            EXPECT_THAT(erro.arquivo(), ::testing::EndsWith("localizacao.json"));
            EXPECT_EQ(erro.campo(), campo);
        }
    }
}

// Every content file goes through the strict reader, so none builds a deep tree.
TEST(ConteudoDoMenuTexto, EveryFileNestedAMillionDeepStopsAtOnceWithItsName) {
    // Two million bytes in all, which is under the reader's cap of 4194304, so the depth limit has
    // to stop it and not the size limit.
    const std::string fundo = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    for (const auto& entrada : fs::directory_iterator(GARAGEM_CONTENT_DIR)) {
        // The content folder may hold other entries, such as asset folders, and only the JSON
        // files are put to the test.
        if (entrada.path().extension() != ".json") continue;
        const std::string arquivo = entrada.path().filename().string();
        SCOPED_TRACE(arquivo);
        Estragado estragado;
        // Just this one file is replaced, so the error must name it while the others still load as
        // shipped.
        estragado.escreverTexto(arquivo, fundo);
        try {
            scenes::CarregarConteudo(estragado.pasta());
            FAIL() << "loaded";
        } catch (const ErroConteudo& erro) {
            // The whole path is compared here, since the test knows the folder it wrote to.
            EXPECT_EQ(erro.arquivo(), (estragado.pasta() / arquivo).string());
            EXPECT_THAT(erro.what(), ::testing::HasSubstr("deeper than"));
        }
    }
}

}  // namespace
