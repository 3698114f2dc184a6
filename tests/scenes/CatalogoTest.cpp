/*
 * Checks the catalogue loader from two sides: the real content folder must meet the minimums and
 * cross-references the game's content relies on, and small folders written under /tmp must load
 * exactly or be refused with a precise error. For the small folders, ConteudoValido builds valid
 * JSON in memory, a case spoils one thing in it, PastaTemporaria writes it to disk, and
 * CarregarCatalogo must throw an ErroConteudo naming the file and the field. Many expected field
 * paths, such as assets[12], depend on how many entries ConteudoValido holds, so a change there
 * means going through the case table as well.
 */
#include "scenes/Catalogo.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace scenes {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// ---------------------------------------------------------------------------
// The real content folder.

class ConteudoReal : public ::testing::Test {
protected:
    // The real folder is loaded once for the whole suite, and the tests see it only through a
    // const reference, so they can share it without affecting each other.
    static void SetUpTestSuite() { catalogo_ = new Catalogo(CarregarCatalogo(GARAGEM_CONTENT_DIR)); }
    static void TearDownTestSuite() {
        delete catalogo_;
        catalogo_ = nullptr;
    }
    // Valid only between suite set-up and tear-down, as the pointer is null outside that span.
    static const Catalogo& catalogo() { return *catalogo_; }

private:
    static Catalogo* catalogo_;
};

Catalogo* ConteudoReal::catalogo_ = nullptr;

TEST_F(ConteudoReal, HasTwelveModelsOverSixCategoriesAndTheTowTruck) {
    std::set<CategoriaCarro> categorias;
    int modelos = 0;
    for (const ModeloCarro& carro : catalogo().carros) {
        // Trucks are left out of both the count and the categories, so the tow truck can't help to
        // reach twelve models or add a seventh category.
        if (carro.caminhao) continue;
        ++modelos;
        categorias.insert(carro.categoria);
    }
    EXPECT_GE(modelos, 12);
    // Comparing whole sets checks both ways: a category without a model fails, and so does a model
    // in an unexpected category.
    EXPECT_EQ(categorias, (std::set<CategoriaCarro>{CategoriaCarro::Suv, CategoriaCarro::Sedan, CategoriaCarro::Pickup,
                                                   CategoriaCarro::Hatch, CategoriaCarro::Premium,
                                                   CategoriaCarro::Van}));

    // Identifier 200 goes together with the truck flag; the TowTruckIdOnHatch case below expects a
    // hatch with that identifier to be refused.
    const ModeloCarro* guincho = catalogo().carro(200);
    ASSERT_NE(guincho, nullptr);
    EXPECT_TRUE(guincho->caminhao);
    EXPECT_EQ(guincho->categoria, CategoriaCarro::Caminhao);

    // These identifiers must stay in the content. Further models may be added without changing the
    // list.
    for (int id : {0, 2, 8, 10, 17, 21, 23, 25, 35, 37, 39}) {
        const ModeloCarro* carro = catalogo().carro(id);
        ASSERT_NE(carro, nullptr) << "idCarro " << id;
        EXPECT_EQ(carro->idCarro, id);
        EXPECT_FALSE(carro->caminhao) << "idCarro " << id;
    }
    // An unknown or negative identifier gives nullptr, not an exception, so callers have to check
    // the result.
    EXPECT_EQ(catalogo().carro(999), nullptr);
    EXPECT_EQ(catalogo().carro(-1), nullptr);
}

TEST_F(ConteudoReal, OffersEachPartAndDoorCountOnSomeModelsOnly) {
    // Pointers to members let one loop check five separate flags; the key is only there to name
    // the part in a failure message.
    const std::map<std::string, bool ModeloCarro::*> partes = {
        {"engate", &ModeloCarro::engate}, {"tetoSolar", &ModeloCarro::tetoSolar}, {"lona", &ModeloCarro::lona},
        {"capota", &ModeloCarro::capota}, {"aerofolio", &ModeloCarro::aerofolio}};
    for (const auto& [nome, parte] : partes) {
        int com = 0;
        for (const ModeloCarro& carro : catalogo().carros) com += carro.*parte ? 1 : 0;
        EXPECT_GT(com, 0) << nome;
        // With 13 cars, a part must be on 1 to 12 of them. A flag that is the same on every car
        // would leave the option with nothing to tell apart. The truck counts here too.
        EXPECT_LT(com, static_cast<int>(catalogo().carros.size())) << nome;
    }
    std::set<int> portas;
    for (const ModeloCarro& carro : catalogo().carros) portas.insert(carro.qtdPortas);
    // Both door counts must occur and no other may.
    EXPECT_EQ(portas, (std::set<int>{2, 4}));
}

TEST_F(ConteudoReal, PoliceAmbulanceAndExtraSkinItemsArePresent) {
    // Looks for the skin number among the values of skinItems, not at that position in the list.
    const auto temItem = [](const ModeloCarro& carro, int skin) {
        return std::find(carro.skinItems.begin(), carro.skinItems.end(), skin) != carro.skinItems.end();
    };
    int policias = 0;
    int ambulancias = 0;
    int comItem4ou6 = 0;
    for (const ModeloCarro& carro : catalogo().carros) {
        if (carro.policia) {
            ++policias;
            EXPECT_TRUE(temItem(carro, 2) && temItem(carro, 3)) << carro.nome;
        }
        if (carro.ambulancia) {
            ++ambulancias;
            EXPECT_TRUE(temItem(carro, 5)) << carro.nome;
        }
        // A car that has both items is counted once.
        if (temItem(carro, 4) || temItem(carro, 6)) ++comItem4ou6;
    }
    EXPECT_GE(policias, 2);
    EXPECT_EQ(ambulancias, 1);
    EXPECT_GE(comItem4ou6, 1);
}

TEST_F(ConteudoReal, TarpModelsHaveBoxesUpToIndex18) {
    for (int id : {0, 2, 10, 17, 21, 23, 25}) {
        const ModeloCarro* carro = catalogo().carro(id);
        ASSERT_NE(carro, nullptr) << "idCarro " << id;
        // Index 18 is the nineteenth entry because the list starts at 0, where the empty box sits.
        EXPECT_GE(carro->posSons.size(), 19u) << carro->nome;
    }
}

TEST_F(ConteudoReal, SharedListsAreLongEnough) {
    // These are lower bounds, so the lists can grow. Eight engine notes, for example, guarantee
    // that indices 0 to 7 exist.
    EXPECT_GE(catalogo().roncos.size(), 8u);
    EXPECT_GE(catalogo().rodas.size(), 10u);
    EXPECT_GE(catalogo().texturasCaixaSom.size(), 6u);
    EXPECT_GE(catalogo().texturasAltoFalante.size(), 3u);
}

TEST_F(ConteudoReal, EveryReferenceIsAnAssetOfTheRightKind) {
    std::map<std::string, TipoAsset> assets;
    // emplace would keep the first of two entries with the same reference, but the loader refuses
    // such duplicates, so no kind is hidden here.
    for (const AssetCatalogado& asset : catalogo().assets) assets.emplace(asset.referencia, asset.tipo);
    const auto exigir = [&](const std::string& referencia, TipoAsset tipo, const std::string& onde) {
        const auto achado = assets.find(referencia);
        // The fatal assertion leaves the lambda before the end iterator is dereferenced. It
        // doesn't stop the test, so the remaining references are still checked.
        ASSERT_NE(achado, assets.end()) << onde << ": " << referencia;
        EXPECT_EQ(achado->second, tipo) << onde << ": " << referencia;
    };
    // With primeiraVazia, entry 0 must be the empty string and is not looked up among the assets.
    // Every other entry must be a listed texture.
    const auto texturas = [&](const std::vector<std::string>& lista, bool primeiraVazia, const std::string& onde) {
        for (std::size_t i = 0; i < lista.size(); ++i) {
            if (i == 0 && primeiraVazia) {
                EXPECT_EQ(lista[i], "") << onde;
            } else {
                exigir(lista[i], TipoAsset::Textura, onde);
            }
        }
    };
    for (const std::string& roda : catalogo().rodas) exigir(roda, TipoAsset::Malha, "rodas");
    texturas(catalogo().texturasCaixaSom, false, "texturasCaixaSom");
    texturas(catalogo().texturasAltoFalante, false, "texturasAltoFalante");
    for (const ModeloCarro& carro : catalogo().carros) {
        // Skins and decals keep an empty entry at index 0, while the car and lining textures are
        // real from the first entry on.
        texturas(carro.skinsTextura, true, carro.nome);
        texturas(carro.texturaCarroReference, false, carro.nome);
        texturas(carro.texturaForroReference, false, carro.nome);
        texturas(carro.texturaDecalqueReference, true, carro.nome);
        // The two lists must have the same length, the same rule the LiningsUnmatched case breaks.
        EXPECT_EQ(carro.texturaForroReference.size(), carro.texturaCarroReference.size()) << carro.nome;
        // The default wheel is an index into the wheels offered on this car, and those can't
        // outnumber the shared list. With 2 wheels offered, only 0 and 1 are accepted.
        EXPECT_LT(carro.rodaPadrao, carro.qtdRodasCarro) << carro.nome;
        EXPECT_LE(carro.qtdRodasCarro, static_cast<int>(catalogo().rodas.size())) << carro.nome;
        EXPECT_LT(carro.roncoInicial, static_cast<int>(catalogo().roncos.size())) << carro.nome;
    }
}

// ---------------------------------------------------------------------------
// Small content folders written under /tmp.

// A small valid content folder, held as JSON so a case can spoil one thing.
struct Conteudo {
    // Each Json becomes one file in the folder. The members below override how a file is written,
    // keyed by its file name.
    Json carros;
    Json catalogo;
    Json assets;
    std::map<std::string, std::string> textos;  // files written verbatim instead
    std::set<std::string> ausentes;             // files not written
    std::set<std::string> pastas;               // a folder in the file's place
};

// The values sit close to the limits so that a small change breaks one rule. Two wheels and two
// engine notes make index 2 the first bad one, four skins make skin 4 the first missing one, and
// skin items 2 and 3 are both there because the car is a police car. Neighbouring numbers mostly
// differ, so fields loaded into the wrong place show up.
Conteudo ConteudoValido() {
    Conteudo c;
    c.carros = Json::parse(R"({"carros": [{
        "idCarro": 7, "nome": "testezinho", "categoria": "hatch", "caminhao": false,
        "qtdPortas": 4, "qtdVidros": 2, "rodaPadrao": 1, "qtdRodasCarro": 2, "tamanhoPneu": 9,
        "roncoInicial": 1, "numTracao": 3, "posRodaFrenteInit": 0.25, "posRodaTrasInit": -0.125,
        "engate": true, "tetoSolar": false, "lona": true, "capota": false, "aerofolio": true,
        "portaMalaAbafaSom": false, "temDecalque": true, "policia": true, "ambulancia": false,
        "blockInstalarSomPortaMala": true, "controlesujeira": 0.5, "consumo": 0.25,
        "skinsTextura": ["", "t/s1", "t/s2", "t/s3"], "skinItems": [3, 2],
        "texturaCarroReference": ["t/i1", "t/i2"], "texturaForroReference": ["t/f1", "t/f2"],
        "texturaDecalqueReference": ["", "t/d1"], "qtdForrosVariantes": 3,
        "posSons": ["SemSom", "A", "B", "C"]}]})");
    // Box names match the car's posSons in the same order, starting with the empty box. The paint
    // flags differ from box to box, so mixed-up boxes or flags can be noticed.
    c.catalogo = Json::parse(R"({"roncos": ["Manso", "Bravo"], "rodas": ["m/r1", "m/r2"],
        "texturasCaixaSom": ["t/c1"], "texturasAltoFalante": ["t/a1"], "caixasSom": [
        {"nome": "SemSom", "semSom": true, "corCaixa": false, "corCorneta": false, "corTwister": false,
         "TexturaFundoAltoFalante": false},
        {"nome": "A", "semSom": false, "corCaixa": true, "corCorneta": false, "corTwister": true,
         "TexturaFundoAltoFalante": false},
        {"nome": "B", "semSom": false, "corCaixa": false, "corCorneta": true, "corTwister": false,
         "TexturaFundoAltoFalante": true},
        {"nome": "C", "semSom": false, "corCaixa": true, "corCorneta": true, "corTwister": true,
         "TexturaFundoAltoFalante": true}]})");
    c.assets = Json::parse(R"({"assets": []})");
    // Ten textures go in first and two meshes after them, twelve assets in all. A case that
    // appends one more therefore expects its error at index 12.
    for (const char* textura : {"t/s1", "t/s2", "t/s3", "t/i1", "t/i2", "t/f1", "t/f2", "t/d1", "t/c1", "t/a1"}) {
        c.assets["assets"].push_back({{"referencia", textura}, {"tipo", "textura"}});
    }
    for (const char* malha : {"m/r1", "m/r2"}) c.assets["assets"].push_back({{"referencia", malha}, {"tipo", "malha"}});
    return c;
}

// Owns one folder under /tmp and deletes it with its contents on destruction. Copying is disabled
// because two owners would both delete the same folder.
class PastaTemporaria {
public:
    PastaTemporaria() {
        // mkdtemp replaces the X characters in place, so it needs a writable array and not a
        // string literal. If it fails, caminho_ stays empty, which each test asserts against
        // before writing.
        char modelo[] = "/tmp/garagem_catalogo_XXXXXX";
        if (mkdtemp(modelo) != nullptr) caminho_ = modelo;
    }
    ~PastaTemporaria() {
        // With an error_code, a failed removal is reported through the argument and not thrown out
        // of the destructor. The empty check avoids calling remove_all on a path that was never
        // created.
        std::error_code erro;
        if (!caminho_.empty()) fs::remove_all(caminho_, erro);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const fs::path& caminho() const { return caminho_; }

    void Escrever(const Conteudo& conteudo) const {
        // Holds pointers to avoid copying the JSON. They stay valid because conteudo outlives this
        // call.
        const std::map<std::string, const Json*> arquivos = {
            {"carros.json", &conteudo.carros}, {"catalogo.json", &conteudo.catalogo}, {"assets.json", &conteudo.assets}};
        for (const auto& [nome, json] : arquivos) {
            // The order decides which override wins: a missing file first, then a folder in its
            // place, then verbatim text, and last the JSON itself.
            if (conteudo.ausentes.count(nome)) continue;
            if (conteudo.pastas.count(nome)) {
                fs::create_directory(caminho_ / nome);
                continue;
            }
            const auto texto = conteudo.textos.find(nome);
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before the loader opens the file. Verbatim text is needed for content a Json value
            // can't represent, such as truncated input or a comment.
            std::ofstream(caminho_ / nome) << (texto != conteudo.textos.end() ? texto->second : json->dump(2));
        }
    }

private:
    fs::path caminho_;
};

// Returns a reference into the content, so an assignment through it changes what will be written.
// It needs the carros array to still be there with at least one entry.
Json& Carro(Conteudo& c) { return c.carros["carros"][0]; }

// Loads the unspoiled content, which also shows that the failures in the case table come from the
// spoiling and not from the base content.
TEST(CatalogoPequeno, LoadsEveryFieldIntoItsPlace) {
    PastaTemporaria pasta;
    ASSERT_FALSE(pasta.caminho().empty());
    pasta.Escrever(ConteudoValido());

    const Catalogo catalogo = CarregarCatalogo(pasta.caminho());
    ASSERT_EQ(catalogo.carros.size(), 1u);
    const ModeloCarro& c = catalogo.carros[0];
    EXPECT_EQ(c.idCarro, 7);
    EXPECT_EQ(c.nome, "testezinho");
    EXPECT_EQ(c.categoria, CategoriaCarro::Hatch);
    EXPECT_EQ(c.qtdPortas, 4);
    EXPECT_EQ(c.qtdVidros, 2);
    EXPECT_EQ(c.rodaPadrao, 1);
    EXPECT_EQ(c.qtdRodasCarro, 2);
    EXPECT_EQ(c.tamanhoPneu, 9);
    EXPECT_EQ(c.roncoInicial, 1);
    EXPECT_EQ(c.numTracao, 3);
    // The sample fractions are exact in binary, so going from JSON's double to float loses
    // nothing.
    EXPECT_FLOAT_EQ(c.posRodaFrenteInit, 0.25f);
    EXPECT_FLOAT_EQ(c.posRodaTrasInit, -0.125f);
    EXPECT_FLOAT_EQ(c.controlesujeira, 0.5f);
    EXPECT_FLOAT_EQ(c.consumo, 0.25f);
    // Comparing all eleven flags as one list makes a swapped pair visible in a single failure. The
    // two lists must keep the same order.
    EXPECT_EQ((std::vector<bool>{c.caminhao, c.engate, c.tetoSolar, c.lona, c.capota, c.aerofolio, c.portaMalaAbafaSom,
                                 c.temDecalque, c.policia, c.ambulancia, c.blockInstalarSomPortaMala}),
              (std::vector<bool>{false, true, false, true, false, true, false, true, true, false, true}));
    EXPECT_EQ(c.skinsTextura, (std::vector<std::string>{"", "t/s1", "t/s2", "t/s3"}));
    EXPECT_EQ(c.skinItems, (std::vector<int>{3, 2}));
    EXPECT_EQ(c.texturaCarroReference, (std::vector<std::string>{"t/i1", "t/i2"}));
    EXPECT_EQ(c.texturaForroReference, (std::vector<std::string>{"t/f1", "t/f2"}));
    EXPECT_EQ(c.texturaDecalqueReference, (std::vector<std::string>{"", "t/d1"}));
    EXPECT_EQ(c.qtdForrosVariantes, 3);
    EXPECT_EQ(c.posSons, (std::vector<std::string>{"SemSom", "A", "B", "C"}));

    EXPECT_EQ(catalogo.roncos, (std::vector<std::string>{"Manso", "Bravo"}));
    EXPECT_EQ(catalogo.rodas, (std::vector<std::string>{"m/r1", "m/r2"}));
    EXPECT_EQ(catalogo.texturasCaixaSom, (std::vector<std::string>{"t/c1"}));
    EXPECT_EQ(catalogo.texturasAltoFalante, (std::vector<std::string>{"t/a1"}));
    ASSERT_EQ(catalogo.caixasSom.size(), 4u);
    const ModeloCaixaSom* b = catalogo.caixaSom("B");
    ASSERT_NE(b, nullptr);
    // Box B is the one to compare because its flags are mixed: only the horn and the speaker
    // background are set.
    EXPECT_EQ((std::vector<bool>{b->semSom, b->corCaixa, b->corCorneta, b->corTwister, b->TexturaFundoAltoFalante}),
              (std::vector<bool>{false, false, true, false, true}));
    EXPECT_TRUE(catalogo.caixaSom("SemSom")->semSom);
    // An unknown box name gives nullptr, as an unknown car identifier does.
    EXPECT_EQ(catalogo.caixaSom("D"), nullptr);
    // Ten textures and two meshes. The checks on the first and last entries show that the file's
    // order is kept.
    ASSERT_EQ(catalogo.assets.size(), 12u);
    EXPECT_EQ(catalogo.assets.back().referencia, "m/r2");
    EXPECT_EQ(catalogo.assets.back().tipo, TipoAsset::Malha);
    EXPECT_EQ(catalogo.assets.front().tipo, TipoAsset::Textura);
}

TEST(CatalogoPequeno, MessageNamesFileFieldAndReason) {
    PastaTemporaria pasta;
    ASSERT_FALSE(pasta.caminho().empty());
    Conteudo conteudo = ConteudoValido();
    // One above the largest tyre size allowed, which is 12.
    Carro(conteudo)["tamanhoPneu"] = 13;
    pasta.Escrever(conteudo);

    try {
        CarregarCatalogo(pasta.caminho());
        // FAIL records the failure and returns from the test, so it doesn't end up in the catch
        // below.
        FAIL() << "loaded a tyre size of 13";
    } catch (const ErroConteudo& erro) {
        // Pins the whole message: full path, quoted field path with its index, then the reason.
        // The case table checks only the file and the field, so this is where the wording is held.
        EXPECT_EQ(std::string(erro.what()),
                  (pasta.caminho() / "carros.json").string() + ": field \"carros[0].tamanhoPneu\": must be 0 to 12");
        EXPECT_EQ(erro.arquivo(), (pasta.caminho() / "carros.json").string());
    }
}

// campo is empty when the fault belongs to the file as a whole, such as bad JSON; otherwise it is
// a path like carros[0].nome, with indices from 0.
struct Caso {
    const char* nome;
    // Edits the valid content in place, before it is written to disk.
    std::function<void(Conteudo&)> estragar;
    const char* arquivo;
    const char* campo;
};

// Lets GoogleTest print a case by its name in failure output, not as raw bytes.
std::ostream& operator<<(std::ostream& saida, const Caso& caso) { return saida << caso.nome; }

// Each entry spoils fresh valid content and expects one exact field. Where a change breaks a link
// between two files, the expected file is the one holding the reference: an unknown box in posSons
// is reported in carros.json, a wheel missing from the assets in catalogo.json. Index cases go
// just past the end, so with four skins, 0 to 3, skin item 4 is refused. Keep a new case to a
// single fault, or the field reported will depend on the order of the loader's checks.
const Caso kCasos[] = {
    // The file itself.
    {"MissingFile", [](Conteudo& c) { c.ausentes.insert("carros.json"); }, "carros.json", ""},
    {"FolderInPlaceOfFile", [](Conteudo& c) { c.pastas.insert("catalogo.json"); }, "catalogo.json", ""},
    {"TruncatedJson", [](Conteudo& c) { c.textos["assets.json"] = R"({"assets": [)"; }, "assets.json", ""},
    {"EmptyFile", [](Conteudo& c) { c.textos["carros.json"] = ""; }, "carros.json", ""},
    {"CommentInJson", [](Conteudo& c) { c.textos["catalogo.json"] = "// roncos\n" + c.catalogo.dump(); },
     "catalogo.json", ""},
    {"NumberBeyondDouble", [](Conteudo& c) { c.textos["catalogo.json"] = R"({"roncos": [1e400]})"; },
     "catalogo.json", ""},
    {"RootNotAnObject", [](Conteudo& c) { c.carros = Json::array(); }, "carros.json", ""},
    {"KeyWrittenTwice",
     [](Conteudo& c) {
         // A Json object can't hold the same key twice, so the repeat has to be made in the text.
         // The second car gets its own identifier and name first, which leaves the repeated key as
         // the only fault.
         Json outro = Carro(c);
         outro["idCarro"] = 8;
         outro["nome"] = "outrozinho";
         c.carros["carros"].push_back(outro);
         std::string texto = c.carros.dump();
         // dump() without an indent writes no spaces, so this compact form is found. The
         // replacement yields "nome":"outrozinho","nome":"terceiro" in the second car.
         const std::string campo = R"("nome":"outrozinho")";
         texto.replace(texto.find(campo), campo.size(), campo + R"(,"nome":"terceiro")");
         c.textos["carros.json"] = texto;
     },
     "carros.json", "carros[1].nome"},

    // carros.json: shape and types.
    {"UnknownTopLevelField", [](Conteudo& c) { c.carros["versao"] = 1; }, "carros.json", "versao"},
    {"EmptyCarList", [](Conteudo& c) { c.carros["carros"] = Json::array(); }, "carros.json", "carros"},
    {"CarNotAnObject", [](Conteudo& c) { Carro(c) = "sedan"; }, "carros.json", "carros[0]"},
    {"MissingField", [](Conteudo& c) { Carro(c).erase("numTracao"); }, "carros.json", "carros[0].numTracao"},
    {"MisspelledField",
     [](Conteudo& c) {
         // This leaves both an unknown field and a missing one. The unknown name is the one
         // expected, which points the content's author at the misspelling itself.
         Carro(c)["tamanhoPeneu"] = Carro(c)["tamanhoPneu"];
         Carro(c).erase("tamanhoPneu");
     },
     "carros.json", "carros[0].tamanhoPeneu"},
    {"TextForNumber", [](Conteudo& c) { Carro(c)["qtdPortas"] = "4"; }, "carros.json", "carros[0].qtdPortas"},
    {"FractionForWholeNumber", [](Conteudo& c) { Carro(c)["tamanhoPneu"] = 4.5; }, "carros.json",
     "carros[0].tamanhoPneu"},
    {"NumberForBoolean", [](Conteudo& c) { Carro(c)["engate"] = 1; }, "carros.json", "carros[0].engate"},
    {"NumberForText", [](Conteudo& c) { Carro(c)["skinsTextura"][1] = 5; }, "carros.json",
     "carros[0].skinsTextura[1]"},
    {"TextForList", [](Conteudo& c) { Carro(c)["posSons"] = "SemSom"; }, "carros.json", "carros[0].posSons"},

    // carros.json: values.
    {"WholeNumberOutOfRange", [](Conteudo& c) { Carro(c)["tamanhoPneu"] = 13; }, "carros.json",
     "carros[0].tamanhoPneu"},
    {"WholeNumberBeyond64Bits", [](Conteudo& c) { Carro(c)["idCarro"] = UINT64_MAX; }, "carros.json",
     "carros[0].idCarro"},
    {"NegativeIdentifier", [](Conteudo& c) { Carro(c)["idCarro"] = -1; }, "carros.json", "carros[0].idCarro"},
    {"ThreeWindows", [](Conteudo& c) { Carro(c)["qtdVidros"] = 3; }, "carros.json", "carros[0].qtdVidros"},
    {"RealOutOfRange", [](Conteudo& c) { Carro(c)["controlesujeira"] = 1.5; }, "carros.json",
     "carros[0].controlesujeira"},
    {"NegativeConsumption", [](Conteudo& c) { Carro(c)["consumo"] = -0.1; }, "carros.json", "carros[0].consumo"},
    {"RealBeyondFloat", [](Conteudo& c) { Carro(c)["posRodaTrasInit"] = 1e300; }, "carros.json",
     "carros[0].posRodaTrasInit"},
    {"UnknownCategory", [](Conteudo& c) { Carro(c)["categoria"] = "conversivel"; }, "carros.json",
     "carros[0].categoria"},
    {"TruckFlagOnHatch", [](Conteudo& c) { Carro(c)["caminhao"] = true; }, "carros.json", "carros[0].caminhao"},
    {"TowTruckIdOnHatch", [](Conteudo& c) { Carro(c)["idCarro"] = 200; }, "carros.json", "carros[0].caminhao"},
    {"NameThatIsAPath", [](Conteudo& c) { Carro(c)["nome"] = "../Menu"; }, "carros.json", "carros[0].nome"},
    {"DuplicateIdentifier",
     [](Conteudo& c) {
         Json outro = Carro(c);
         // The name is changed so that only the identifier repeats. The error belongs to the
         // second car, index 1, not to the one it clashes with.
         outro["nome"] = "outrozinho";
         c.carros["carros"].push_back(outro);
     },
     "carros.json", "carros[1].idCarro"},
    {"DuplicateName",
     [](Conteudo& c) {
         Json outro = Carro(c);
         // The reverse of the case above: a new identifier, so only the name repeats.
         outro["idCarro"] = 8;
         c.carros["carros"].push_back(outro);
     },
     "carros.json", "carros[1].nome"},

    // carros.json: indices and references.
    {"DefaultWheelNotOffered", [](Conteudo& c) { Carro(c)["rodaPadrao"] = 2; }, "carros.json", "carros[0].rodaPadrao"},
    {"MoreWheelsThanCatalogue", [](Conteudo& c) { Carro(c)["qtdRodasCarro"] = 3; }, "carros.json",
     "carros[0].qtdRodasCarro"},
    {"EngineNoteOutOfList", [](Conteudo& c) { Carro(c)["roncoInicial"] = 2; }, "carros.json",
     "carros[0].roncoInicial"},
    {"SkinZeroNotEmpty", [](Conteudo& c) { Carro(c)["skinsTextura"][0] = "t/s1"; }, "carros.json",
     "carros[0].skinsTextura[0]"},
    {"ReferenceNotInAssets", [](Conteudo& c) { Carro(c)["skinsTextura"][2] = "t/nada"; }, "carros.json",
     "carros[0].skinsTextura[2]"},
    {"MeshForTexture", [](Conteudo& c) { Carro(c)["texturaCarroReference"][1] = "m/r1"; }, "carros.json",
     "carros[0].texturaCarroReference[1]"},
    {"TooManySkins",
     [](Conteudo& c) {
         // Four entries plus four make eight. The added texture is a listed one, so the error is
         // about the list as a whole and not about an element.
         for (int i = 0; i < 4; ++i) Carro(c)["skinsTextura"].push_back("t/s1");
     },
     "carros.json", "carros[0].skinsTextura"},
    {"SkinItemWithoutSkin", [](Conteudo& c) { Carro(c)["skinItems"] = Json::array({4}); }, "carros.json",
     "carros[0].skinItems[0]"},
    {"SkinItemTwice", [](Conteudo& c) { Carro(c)["skinItems"] = Json::array({2, 2}); }, "carros.json", "carros[0].skinItems[1]"},
    {"PoliceWithoutPoliceSkins",
     [](Conteudo& c) {
         // Skin 3 is removed from both lists. Were item 3 left in skinItems, it would point past
         // the three remaining skins and break a second rule; now only the police requirement for
         // items 2 and 3 is broken.
         Carro(c)["skinsTextura"] = Json::array({"", "t/s1", "t/s2"});
         Carro(c)["skinItems"] = Json::array({2});
     },
     "carros.json", "carros[0].policia"},
    {"AmbulanceWithoutSkin5", [](Conteudo& c) { Carro(c)["ambulancia"] = true; }, "carros.json",
     "carros[0].ambulancia"},
    {"LiningsUnmatched", [](Conteudo& c) { Carro(c)["texturaForroReference"].push_back("t/f1"); }, "carros.json",
     "carros[0].texturaForroReference"},
    {"DecalFlagWithoutDecal", [](Conteudo& c) { Carro(c)["texturaDecalqueReference"] = Json::array({""}); }, "carros.json",
     "carros[0].temDecalque"},
    {"SoundBoxNamedTwice", [](Conteudo& c) { Carro(c)["posSons"][3] = "A"; }, "carros.json", "carros[0].posSons[3]"},

    // catalogo.json.
    {"MissingSharedList", [](Conteudo& c) { c.catalogo.erase("rodas"); }, "catalogo.json", "rodas"},
    {"EmptyEngineNotes", [](Conteudo& c) { c.catalogo["roncos"] = Json::array(); }, "catalogo.json", "roncos"},
    {"EngineNoteThatIsAPath", [](Conteudo& c) { c.catalogo["roncos"][0] = "../Manso"; }, "catalogo.json",
     "roncos[0]"},
    {"WheelThatIsATexture", [](Conteudo& c) { c.catalogo["rodas"][0] = "t/c1"; }, "catalogo.json", "rodas[0]"},
    {"WheelNotInAssets", [](Conteudo& c) { c.catalogo["rodas"][1] = "m/nada"; }, "catalogo.json", "rodas[1]"},
    {"WheelListedTwice", [](Conteudo& c) { c.catalogo["rodas"][1] = "m/r1"; }, "catalogo.json", "rodas[1]"},
    {"SpeakerThatIsAMesh", [](Conteudo& c) { c.catalogo["texturasAltoFalante"][0] = "m/r2"; }, "catalogo.json",
     "texturasAltoFalante[0]"},
    {"NoSoundBoxes", [](Conteudo& c) { c.catalogo.erase("caixasSom"); }, "catalogo.json", "caixasSom"},
    {"SoundBoxNameThatIsAPath", [](Conteudo& c) { c.catalogo["caixasSom"][1]["nome"] = "../A"; }, "catalogo.json",
     "caixasSom[1].nome"},
    {"SoundBoxListedTwice", [](Conteudo& c) { c.catalogo["caixasSom"][2]["nome"] = "A"; }, "catalogo.json",
     "caixasSom[2].nome"},
    {"SoundBoxFlagMissing", [](Conteudo& c) { c.catalogo["caixasSom"][3].erase("corTwister"); }, "catalogo.json",
     "caixasSom[3].corTwister"},
    {"SoundBoxUnknownPart", [](Conteudo& c) { c.catalogo["caixasSom"][1]["corSubwoofer"] = true; }, "catalogo.json",
     "caixasSom[1].corSubwoofer"},
    {"EmptyBoxWithAPaintablePart", [](Conteudo& c) { c.catalogo["caixasSom"][0]["corCaixa"] = true; },
     "catalogo.json", "caixasSom[0].semSom"},
    {"MountingPointWithoutBox", [](Conteudo& c) { Carro(c)["posSons"][2] = "D"; }, "carros.json",
     "carros[0].posSons[2]"},
    {"FirstMountingPointNotTheEmptyBox",
     [](Conteudo& c) {
         // Adds a fifth box, a copy of A and so not empty, at index 4. The car must mount a box
         // that exists and isn't on it already, or an unknown or repeated name would be at fault
         // instead of the first position.
         c.catalogo["caixasSom"].push_back(c.catalogo["caixasSom"][1]);
         c.catalogo["caixasSom"][4]["nome"] = "D";
         Carro(c)["posSons"][0] = "D";
     },
     "carros.json", "carros[0].posSons[0]"},
    {"EmptyBoxAfterTheFirst",
     [](Conteudo& c) {
         // Copies the empty box under a new name, so the entry at index 3 is known and not
         // repeated. Its only fault is being an empty box anywhere but at index 0.
         c.catalogo["caixasSom"].push_back(c.catalogo["caixasSom"][0]);
         c.catalogo["caixasSom"][4]["nome"] = "Vazia";
         Carro(c)["posSons"][3] = "Vazia";
     },
     "carros.json", "carros[0].posSons[3]"},

    // assets.json.
    {"UnknownAssetKind", [](Conteudo& c) { c.assets["assets"][0]["tipo"] = "som"; }, "assets.json",
     "assets[0].tipo"},
    {"MissingAssetKind", [](Conteudo& c) { c.assets["assets"][0].erase("tipo"); }, "assets.json", "assets[0].tipo"},
    {"AssetListedTwice", [](Conteudo& c) { c.assets["assets"].push_back(c.assets["assets"][0]); }, "assets.json",
     "assets[12].referencia"},
    {"AssetOutsideTheAssetRoot", [](Conteudo& c) { c.assets["assets"][0]["referencia"] = "../t/s1"; }, "assets.json",
     "assets[0].referencia"},
    {"AssetWithEmptySegment", [](Conteudo& c) { c.assets["assets"][0]["referencia"] = "t//s1"; }, "assets.json",
     "assets[0].referencia"},
};

// Each case runs as a test of its own, with a new folder and new content, so one spoiled case
// can't affect the next.
class ConteudoEstragado : public ::testing::TestWithParam<Caso> {};

TEST_P(ConteudoEstragado, NamesTheFileAndTheField) {
    PastaTemporaria pasta;
    ASSERT_FALSE(pasta.caminho().empty());
    Conteudo conteudo = ConteudoValido();
    // The spoiling must come before Escrever, as the loader sees only what is on disk.
    GetParam().estragar(conteudo);
    pasta.Escrever(conteudo);

    try {
        CarregarCatalogo(pasta.caminho());
        FAIL() << "loaded";
    } catch (const ErroConteudo& erro) {
        // The error carries the full path, so the expected file name is joined to this run's
        // temporary folder. The message is printed on a mismatch to show which rule was hit first.
        EXPECT_EQ(erro.arquivo(), (pasta.caminho() / GetParam().arquivo).string()) << erro.what();
        EXPECT_EQ(erro.campo(), GetParam().campo) << erro.what();
    }
}

// The case name becomes part of the test name, so it must be unique in the table and use only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(CatalogoPequeno, ConteudoEstragado, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace scenes
