/*
 * Saves and loads the player's choices for cars, trailers, characters and options in the device's
 * key-value store. For most parts, a table matches the caller's part code to a key prefix and a
 * default; the prefix and the id then form the key, and a typed helper reads or writes it. Car
 * part keys also carry the current car's skin number, so they need a live Carro: without one the
 * key is empty, writes are dropped and reads give the default. The codes and some defaults are
 * fields of the controller, and the tables are rebuilt from them on each call.
 */
#include "game/Persistence/SaveController.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Persistence/CorTexto.h"
#include "platform/KeyValueStore.h"

namespace game {

using engine::Color;

namespace {

// One row of a table: the part code that selects it, the start of its storage key, and a function
// that works out the value to use when nothing is stored. The prefix is part of the saved data, so
// renaming one leaves the values already saved under the old key unread.
template <class T>
struct Chave {
    int codigo;
    const char* prefixo;
    // The car may be null, so a row that reads it has to test it first.
    std::function<T(const Carro*)> padrao;
};

// Wraps a constant as a default that ignores the car. The value is captured by copy, so it
// outlives the call that built the row.
template <class T>
std::function<T(const Carro*)> fixo(T value) {
    return [value](const Carro*) { return value; };
}

// A copy: the tables are built per call.
template <class T>
std::optional<Chave<T>> procurar(const std::vector<Chave<T>>& tabela, int codigo) {
    // The first match wins, so two rows with the same code would leave the second out of reach. An
    // unknown code gives nullopt, on which setters write nothing and getters return a fixed value.
    for (const auto& c : tabela)
        if (c.codigo == codigo) return c;
    return std::nullopt;
}

const std::string kCorrupta = "Corrupt preference file for ";

}  // namespace

// Searches the scenes when the world's slot is empty and keeps the result there for later calls.
// The result is null while no scene has a controller, so callers must test it.
SaveController* SaveController::Instance() {
    engine::World& world = engine::World::current();
    engine::Ref<SaveController>& cached = world.singleton<SaveController>();
    if (!cached) cached = world.scenes().findObjectOfType<SaveController>();
    return cached.get();
}

// The helpers below reach the store through here. A missing store ends the program, which lets
// them use the reference without a test.
platform::KeyValueStore& SaveController::store() const {
    auto* kv = world().service<platform::KeyValueStore>();
    if (!kv) {
        std::fputs("garagem: this device has no key-value store\n", stderr);
        std::abort();
    }
    return *kv;
}

// Picks the car whose model supplies the defaults. The player's own car comes first, which spares
// the scene search when the ids match.
const Carro* SaveController::CarroDoModelo(int idCarro) const {
    Carro* atual = Carro::Instance();
    if (atual && atual->carro.idCarro == idCarro) return atual;
    // Another player's copy of a model this phone does not drive still takes its own
    // model's defaults.
    for (const Carro* c : world().scenes().findObjectsOfType<Carro>())
        if (c->carro.idCarro == idCarro) return c;
    // With no car of that model around, the current car's defaults stand in; this is null when
    // there is no current car either.
    return atual;
}

// Builds prefix, id, "_" and skin: "roda_carro" for car 3 with skin 1 gives "roda_carro3_1". The
// skin is read from the current car, so a change of skin switches to another set of saved parts.
std::string SaveController::chaveCarro(const std::string& prefixo, int idCarro) const {
    Carro* atual = Carro::Instance();
    if (!atual) {
        world().log().info("no car singleton: key " + prefixo + std::to_string(idCarro) + " not built");
        // The empty key is the signal that there is nowhere to save; the get and set helpers test
        // for it before touching the store.
        return {};
    }
    return prefixo + std::to_string(idCarro) + "_" + std::to_string(atual->carroSkin.numSkin);
}

void SaveController::setInt(const std::string& key, int value) {
    if (!key.empty()) store().setInt(key, value);
}
void SaveController::setFloat(const std::string& key, float value) {
    if (!key.empty()) store().setFloat(key, value);
}
// Booleans share the integer storage as 1 and 0, and the empty-key test is left to setInt.
void SaveController::setBool(const std::string& key, bool value) { setInt(key, value ? 1 : 0); }
void SaveController::setCor(const std::string& key, Color cor) {
    if (!key.empty()) store().setText(key, CodificarCor(cor));
}

int SaveController::getInt(const std::string& key, int fallback) const {
    return key.empty() ? fallback : store().getInt(key, fallback);
}
float SaveController::getFloat(const std::string& key, float fallback) const {
    return key.empty() ? fallback : store().getFloat(key, fallback);
}
bool SaveController::getBool(const std::string& key, bool fallback) const {
    if (key.empty()) return fallback;
    // Read without a fallback to tell a missing value from a stored one. Just 1 counts as true;
    // another stored number reads as false, not as the fallback.
    auto stored = store().getInt(key);
    return stored ? *stored == 1 : fallback;
}

// The fallback serves a missing key or value. Text that is there but cannot be decoded is logged
// and gives the (0,0,0,0) that DecodificarCor returns.
Color SaveController::getCor(const std::string& key, Color fallback) const {
    if (key.empty()) return fallback;
    auto text = store().getText(key);
    if (!text) return fallback;
    CorLida lida = DecodificarCor(*text);
    if (lida.erro == CorTextoErro::Corrompido) world().log().info(kCorrupta + key);
    if (lida.erro == CorTextoErro::NaoEListaFloat) world().log().info(key + " is not a Float array");
    return lida.cor;
}

// Car parts -------------------------------------------------------------------

namespace {

// Wheel, engine sound, tyre size and traction default to what the car's model came with, or 0
// without a car; the other rows start at 0. A new integer part needs a row here to be saved, and
// SetPeca and GetPeca then both pick it up.
std::vector<Chave<int>> tabelaPeca(const SaveController::PecaCodes& p) {
    return {
        {p.roda, "roda_carro", [](const Carro* c) { return c ? c->rodas.rodaPadrao : 0; }},
        {p.somPortaMala, "som_carro", fixo(0)},
        {p.forroPortaFrente, "somPortaFrente_carro", fixo(0)},
        {p.forroPortaTras, "somPortaTras_carro", fixo(0)},
        {p.ronco, "RoncoCarro", [](const Carro* c) { return c ? c->ronco.roncoInicial : 0; }},
        {p.tamanhoRoda, "TamanhoRoda", [](const Carro* c) { return c ? c->tamanhoPneuDoModelo() : 0; }},
        {p.tracao, "TracaoCarro", [](const Carro* c) { return c ? c->numTracaoDoModelo() : 0; }},
        {p.interior, "InteriorCarro", fixo(0)},
        {p.decalque, "DecalqueCarro", fixo(0)},
        {p.numBandeira, "NumBandeiraCarro", fixo(0)},
    };
}

// Parts that are either fitted or not; each starts as not fitted.
std::vector<Chave<bool>> tabelaPecaBool(const SaveController::PecaCodes& p) {
    return {
        {p.neon, "Neoncarro", fixo(false)},         {p.ledSom, "LedSomcarro", fixo(false)},
        {p.turbo, "TurboCarro", fixo(false)},       {p.engate, "EngateCarro", fixo(false)},
        {p.bandeiraFr, "BandeiraCarroFr", fixo(false)}, {p.bandeiraFl, "BandeiraCarroFl", fixo(false)},
    };
}

// The wheel offsets default to the model's own starting positions, so an untouched car keeps its
// stance. Both suspension distances start at 0.4 and the remaining rows at 0.
std::vector<Chave<float>> tabelaPecaFloat(const SaveController::PecaCodes& p) {
    return {
        {p.tamanhoAro, "TamanhoAroRodaCarro", fixo(0.0f)},
        {p.offSetRoda_Dianteira, "OffsetRodaDianteira",
         [](const Carro* c) { return c ? c->rodas.posRodaFrenteInit : 0.0f; }},
        {p.offSetRoda_Traseira, "OffsetRodaTraseira",
         [](const Carro* c) { return c ? c->rodas.posRodaTrasInit : 0.0f; }},
        {p.suspensaoFrente, "FrontSuspensionsDistance_", fixo(0.4f)},
        {p.suspensaoTras, "RearSuspensionsDistance_", fixo(0.4f)},
        {p.cambagemFrente, "FrontCamber_", fixo(0.0f)},
        {p.cambagemTras, "RearCamber_", fixo(0.0f)},
        {p.talaRoda, "TalaRoda_", fixo(0.0f)},
    };
}

// Takes the whole controller because several defaults are its own colour fields. They are copied
// as the table is built, so a changed field shows up in the next call. Glass starts fully clear
// and the decal black.
std::vector<Chave<Color>> tabelaCor(const SaveController& s) {
    const auto& c = s.CoresPeca;
    return {
        {c.carro, "corCarro", fixo(s.corCarroPadrao)},
        {c.roda, "corRoda", fixo(s.corRodaPadrao)},
        {c.vidro, "corVidro", fixo(Color::clear())},
        {c.farol, "corFarol", fixo(s.corFarolCarroPadrao)},
        {c.ledSom, "CorLedSomCarro", fixo(s.corLedPadrao)},
        {c.neon, "CorNeonCarro", fixo(s.corLedPadrao)},
        {c.decalque, "CorDecalqueCarro", fixo(Color::black())},
    };
}

std::vector<Chave<float>> tabelaMetalic(const SaveController::CoresPecaCodes& c) {
    return {{c.carro, "CorCarro_Metallic", fixo(0.3f)}, {c.roda, "CorRoda_Metallic", fixo(0.0f)}};
}

// The two prefixes end in different spellings, and both are part of the stored keys: making them
// alike would lose what was saved under one of them.
std::vector<Chave<float>> tabelaSmoothnes(const SaveController::CoresPecaCodes& c) {
    return {{c.carro, "CorCarro_Glossines", fixo(1.0f)}, {c.roda, "CorRoda_Glossiness", fixo(0.0f)}};
}

// Cars and trailers share these part codes and default textures; the caller passes the four
// prefixes that keep their saved values apart.
std::vector<Chave<int>> tabelaTexturaSom(const SaveController& s, const char* caixa, const char* corneta,
                                         const char* twister, const char* altoFalante) {
    const auto& c = s.CoresSom;
    return {
        {c.corCaixa, caixa, fixo(s.texturaCaixaPadrao)},
        {c.corCorneta, corneta, fixo(s.texturaCornetaPadrao)},
        {c.corTwister, twister, fixo(s.texturaTwisterPadrao)},
        {c.AltoFalante, altoFalante, fixo(s.texturaAltoFalantePadrao)},
    };
}

}  // namespace

void SaveController::SetPeca(int idCarro, int peca, int value) {
    // A code that is not in the table writes nothing, and neither does a key left empty for want
    // of a car. The other table-driven car setters follow the same path.
    if (auto c = procurar(tabelaPeca(Peca), peca)) setInt(chaveCarro(c->prefixo, idCarro), value);
}

int SaveController::GetPeca(int idCarro, int peca) {
    auto c = procurar(tabelaPeca(Peca), peca);
    // The default is worked out before the store is read, even when a value is saved. For car 3
    // with nothing saved, the wheel row gives that model's rodaPadrao; an unknown code gives 0.
    return c ? getInt(chaveCarro(c->prefixo, idCarro), c->padrao(CarroDoModelo(idCarro))) : 0;
}

void SaveController::SetPecaBoll(int idCarro, int peca, bool value) {
    if (auto c = procurar(tabelaPecaBool(Peca), peca)) setBool(chaveCarro(c->prefixo, idCarro), value);
}

bool SaveController::GetPecaBool(int idCarro, int peca) {
    auto c = procurar(tabelaPecaBool(Peca), peca);
    return c ? getBool(chaveCarro(c->prefixo, idCarro), c->padrao(CarroDoModelo(idCarro))) : false;
}

void SaveController::SetPecaFloat(int idCarro, int peca, float value) {
    if (auto c = procurar(tabelaPecaFloat(Peca), peca)) setFloat(chaveCarro(c->prefixo, idCarro), value);
}

float SaveController::GetPecaFloat(int idCarro, int peca) {
    auto c = procurar(tabelaPecaFloat(Peca), peca);
    // An unsaved front suspension reads 0.4 from its row, whereas a code without a row reads 0.
    return c ? getFloat(chaveCarro(c->prefixo, idCarro), c->padrao(CarroDoModelo(idCarro))) : 0.0f;
}

void SaveController::SetCor(int idCarro, int peca, Color cor) {
    if (auto c = procurar(tabelaCor(*this), peca)) setCor(chaveCarro(c->prefixo, idCarro), cor);
}

Color SaveController::GetCor(int idCarro, int peca) {
    auto c = procurar(tabelaCor(*this), peca);
    // White marks a code without a row; a known part that was not saved gets its row's colour,
    // such as black for the decal.
    return c ? getCor(chaveCarro(c->prefixo, idCarro), c->padrao(CarroDoModelo(idCarro))) : Color::white();
}

// The glass opacity has its own key beside the glass colour and needs no part code. It follows the
// car and skin like the table's parts, as in "alfa_3_1".
void SaveController::SetAlfaVidro(int idCarro, float alpha) { setFloat(chaveCarro("alfa_", idCarro), alpha); }

// Half opacity until one is saved.
float SaveController::GetAlfaVidro(int idCarro) { return getFloat(chaveCarro("alfa_", idCarro), 0.5f); }

void SaveController::SetMetalic(int idCarro, int peca, float value) {
    if (auto c = procurar(tabelaMetalic(CoresPeca), peca)) setFloat(chaveCarro(c->prefixo, idCarro), value);
}

float SaveController::GetMetalic(int idCarro, int peca) {
    auto c = procurar(tabelaMetalic(CoresPeca), peca);
    // The rows hold fixed defaults, so no car is looked up. A row whose default reads the car
    // would receive null here.
    return c ? getFloat(chaveCarro(c->prefixo, idCarro), c->padrao(nullptr)) : 0.0f;
}

void SaveController::SetSmoothnes(int idCarro, int peca, float value) {
    if (auto c = procurar(tabelaSmoothnes(CoresPeca), peca)) setFloat(chaveCarro(c->prefixo, idCarro), value);
}

float SaveController::GetSmoothnes(int idCarro, int peca) {
    auto c = procurar(tabelaSmoothnes(CoresPeca), peca);
    // The body's gloss reads 1 until saved; a part without a row reads 0.
    return c ? getFloat(chaveCarro(c->prefixo, idCarro), c->padrao(nullptr)) : 0.0f;
}

namespace {
// The order has to match the parameters of tabelaTexturaSom: box, horn, twister, then AltoFalante.
// Swapping two entries would exchange their saved textures.
const char* kTexturasSomCarro[] = {"TexturaCaixaSomCarro", "TexturaCornetaSomCarro", "TexturaTwisterSomCarro",
                                   "TexturaAltoFalanteCarro"};
const char* kTexturasSomCarretinha[] = {"TexturaCaixaSomCarretinha", "TexturaCornetaSomCarretinha",
                                        "TexturaTwisterSomCarretinha", "TexturaAltoFalanteSomCarretinha"};
}  // namespace

void SaveController::SetTexturaSom(int idCarro, int matSom, int numTextura) {
    const auto& k = kTexturasSomCarro;
    // The setter and the getter must pass the same array, or a saved texture would be looked up
    // under another key.
    if (auto c = procurar(tabelaTexturaSom(*this, k[0], k[1], k[2], k[3]), matSom))
        setInt(chaveCarro(c->prefixo, idCarro), numTextura);
}

int SaveController::GetTexturaSom(int idCarro, int matSom) {
    const auto& k = kTexturasSomCarro;
    auto c = procurar(tabelaTexturaSom(*this, k[0], k[1], k[2], k[3]), matSom);
    return c ? getInt(chaveCarro(c->prefixo, idCarro), c->padrao(nullptr)) : 0;
}

// The key holds the id alone, as the skin is the value being saved here. It does not go through
// chaveCarro, so it works with no car in the scene.
void SaveController::SetSkinCarro(int idCarro, int skin) { setInt("skinCarro" + std::to_string(idCarro), skin); }

int SaveController::GetSkinCarro(int idCarro) { return getInt("skinCarro" + std::to_string(idCarro), 0); }

// Selection and character -------------------------------------------------------

void SaveController::SetCarroEscolhido(int idCarro) { setInt("carro", idCarro); }
// Car 0 is the choice until one is saved; the character below starts at 0 in the same way.
int SaveController::GetCarroEscolhido() { return getInt("carro", 0); }
void SaveController::SetPlayerEscolhido(int idPlayer) { setInt("Player", idPlayer); }
int SaveController::GetPlayerEscolhido() { return getInt("Player", 0); }

void SaveController::SetSkinPersonagem(int idPlayer, int meshSkin) {
    setInt("SkinPersonagem_" + std::to_string(idPlayer), meshSkin);
}
int SaveController::GetSkinPersonagem(int idPlayer) { return getInt("SkinPersonagem_" + std::to_string(idPlayer), 0); }

// The outfit is kept per character and mesh skin, both written into the key: character 1 with skin
// 2 uses "RoupaPersonagem_12".
void SaveController::SetRoupaPersonagem(int idPlayer, int meshSkin, int numRoupa) {
    setInt("RoupaPersonagem_" + std::to_string(idPlayer) + std::to_string(meshSkin), numRoupa);
}
int SaveController::GetRoupaPersonagem(int idPlayer, int meshSkin) {
    return getInt("RoupaPersonagem_" + std::to_string(idPlayer) + std::to_string(meshSkin), 0);
}

// Trailer ----------------------------------------------------------------------

namespace {
// Trailers have no skin part in their keys, so saving one needs no current car and the key is not
// empty: "som_carretinha" for trailer 2 gives "som_carretinha2".
std::string chaveCarretinha(const char* prefixo, int id) { return prefixo + std::to_string(id); }
}  // namespace

void SaveController::SetPecaCarretinha(int idCarretinha, int peca, int value) {
    const auto& p = PecaCarretinha;
    // GetPecaCarretinha lists the same rows. A prefix changed in one place must change in the
    // other, or the saved value is not found again.
    std::vector<Chave<int>> tabela{{p.roda, "roda_carretinha", fixo(0)},
                                   {p.som, "som_carretinha", fixo(0)},
                                   {p.tamanhoRoda, "TamanhoRodaCarretinha_", fixo(0)}};
    if (auto c = procurar(tabela, peca)) setInt(chaveCarretinha(c->prefixo, idCarretinha), value);
}

int SaveController::GetPecaCarretinha(int idCarretinha, int peca) {
    // The tyre size reads back what was written, so the trailer's pick survives a restart.
    const auto& p = PecaCarretinha;
    std::vector<Chave<int>> tabela{{p.roda, "roda_carretinha", fixo(0)},
                                   {p.som, "som_carretinha", fixo(0)},
                                   {p.tamanhoRoda, "TamanhoRodaCarretinha_", fixo(0)}};
    auto c = procurar(tabela, peca);
    return c ? getInt(chaveCarretinha(c->prefixo, idCarretinha), 0) : 0;
}

namespace {
// The car table uses the "TalaRoda_" prefix too, but the keys stay apart because a car's key ends
// with its skin: car 3 with skin 1 gives "TalaRoda_3_1", trailer 3 gives "TalaRoda_3".
std::vector<Chave<float>> tabelaCarretinhaFloat(const SaveController::PecaCarretinhaCodes& p) {
    return {{p.tamanhoAro, "TamanhoAroRodaCarretinha", fixo(0.0f)},
            {p.talaRoda, "TalaRoda_", fixo(0.0f)},
            {p.suspencaoCarretinha, "SuspencaoCarretinha_", fixo(0.3f)}};
}
// The trailer's wheel starts at 0.5 here and in the gloss table below, unlike the car's wheel,
// which starts at 0 in both.
std::vector<Chave<float>> tabelaMetalicCarretinha(const SaveController::CoresPecaCarretinhaCodes& c) {
    return {{c.roda, "CorRoda_Metallic_Carretinha", fixo(0.5f)},
            {c.carretinha, "CorCarretinha_Metallic_Carretinha", fixo(0.3f)}};
}
std::vector<Chave<float>> tabelaSmoothnesCarretinha(const SaveController::CoresPecaCarretinhaCodes& c) {
    return {{c.roda, "CorRoda_Glossiness_Carretinha", fixo(0.5f)},
            {c.carretinha, "CorCarretinha_Glossiness_Carretinha", fixo(1.0f)}};
}
// Trailer colours have keys of our own, in the trailer family's shape.
std::vector<Chave<Color>> tabelaCorCarretinha(const SaveController::CoresPecaCarretinhaCodes& c) {
    return {{c.roda, "CorRodaCarretinha", fixo(Color::white())},
            {c.ledSom, "CorLedSomCarretinha", fixo(Color::white())}};
}

// The shared read behind the trailer's float getters. The store access comes in as a function,
// since this helper has no controller to call getFloat on. An unsaved suspension of trailer 2 asks
// for "SuspencaoCarretinha_2" with 0.3 as the fallback; an unknown code returns 0 without a read.
template <class T>
float lerFloat(const std::vector<Chave<T>>& tabela, int peca, int id,
               const std::function<float(const std::string&, float)>& ler) {
    auto c = procurar(tabela, peca);
    return c ? ler(chaveCarretinha(c->prefixo, id), c->padrao(nullptr)) : 0.0f;
}
}  // namespace

void SaveController::SetPecaCarretinhaFloat(int idCarretinha, int peca, float value) {
    if (auto c = procurar(tabelaCarretinhaFloat(PecaCarretinha), peca))
        setFloat(chaveCarretinha(c->prefixo, idCarretinha), value);
}

float SaveController::GetPecaCarretinhaFloat(int idCarretinha, int peca) {
    return lerFloat(tabelaCarretinhaFloat(PecaCarretinha), peca, idCarretinha,
                    [this](const std::string& k, float d) { return getFloat(k, d); });
}

void SaveController::SetPecaCarretinhaBoll(int idCarretinha, int peca, bool value) {
    // The sound LED is the one part stored as a boolean, so other codes are ignored and a single
    // test replaces the table.
    if (peca == PecaCarretinha.ledSom) setBool(chaveCarretinha("LedSomCarretinha", idCarretinha), value);
}

bool SaveController::GetPecaCarretinhaBoll(int idCarretinha, int peca) {
    // For another code the test ends at the comparison and gives false without reading the store.
    return peca == PecaCarretinha.ledSom && getBool(chaveCarretinha("LedSomCarretinha", idCarretinha), false);
}

void SaveController::SetMetalicCarretinha(int idCarretinha, int peca, float value) {
    if (auto c = procurar(tabelaMetalicCarretinha(CoresPecaCarretinha), peca))
        setFloat(chaveCarretinha(c->prefixo, idCarretinha), value);
}

float SaveController::GetMetalicCarretinha(int idCarretinha, int peca) {
    // Uses the same table as the setter, so the key matches; an unsaved trailer body reads 0.3.
    return lerFloat(tabelaMetalicCarretinha(CoresPecaCarretinha), peca, idCarretinha,
                    [this](const std::string& k, float d) { return getFloat(k, d); });
}

void SaveController::SetSmoothnesCarretinha(int idCarretinha, int peca, float value) {
    if (auto c = procurar(tabelaSmoothnesCarretinha(CoresPecaCarretinha), peca))
        setFloat(chaveCarretinha(c->prefixo, idCarretinha), value);
}

float SaveController::GetSmoothnesCarretinha(int idCarretinha, int peca) {
    return lerFloat(tabelaSmoothnesCarretinha(CoresPecaCarretinha), peca, idCarretinha,
                    [this](const std::string& k, float d) { return getFloat(k, d); });
}

void SaveController::SetTexturaSomCarretinha(int idCarretinha, int matSom, int numTextura) {
    const auto& k = kTexturasSomCarretinha;
    // The codes come from CoresSom as they do for the car, so callers can pass the same matSom for
    // either; the prefixes differ.
    if (auto c = procurar(tabelaTexturaSom(*this, k[0], k[1], k[2], k[3]), matSom))
        setInt(chaveCarretinha(c->prefixo, idCarretinha), numTextura);
}

int SaveController::GetTexturaSomCarretinha(int idCarretinha, int matSom) {
    const auto& k = kTexturasSomCarretinha;
    auto c = procurar(tabelaTexturaSom(*this, k[0], k[1], k[2], k[3]), matSom);
    return c ? getInt(chaveCarretinha(c->prefixo, idCarretinha), c->padrao(nullptr)) : 0;
}

void SaveController::SetCorCarretinha(int idCarretinha, int peca, Color cor) {
    if (auto c = procurar(tabelaCorCarretinha(CoresPecaCarretinha), peca))
        setCor(chaveCarretinha(c->prefixo, idCarretinha), cor);
}

Color SaveController::GetCorCarretinha(int idCarretinha, int peca) {
    auto c = procurar(tabelaCorCarretinha(CoresPecaCarretinha), peca);
    // White serves both an unknown part and a colour not saved yet, matching the default of both
    // rows.
    return c ? getCor(chaveCarretinha(c->prefixo, idCarretinha), Color::white()) : Color::white();
}

// Options ----------------------------------------------------------------------

void SaveController::SetControles(int value) { setInt("TipoControle", value); }
// Each option has one fixed key, written out in both its setter and its getter, so the two must be
// changed together.
int SaveController::GetControles() { return getInt("TipoControle", 0); }
void SaveController::SetAcelerador(int value) { setInt("TipoAcelerador", value); }
int SaveController::GetAcelerador() { return getInt("TipoAcelerador", 0); }
void SaveController::SetAltoFalanteRealista(bool value) { setBool("SomRealista", value); }
bool SaveController::GetAltoFalanteRealista() { return getBool("SomRealista", false); }
void SaveController::SetRetrovisoresRealistas(bool value) { setBool("RetrovisoresRealista", value); }
bool SaveController::GetRetrovisoresRealistas() { return getBool("RetrovisoresRealista", false); }
void SaveController::SetCambioManual(bool value) { setBool("CambioManual", value); }
bool SaveController::GetCambioManual() { return getBool("CambioManual", false); }
void SaveController::SetShowFPS(bool value) { setBool("fpsShow", value); }
bool SaveController::GetFPSShow() { return getBool("fpsShow", false); }
void SaveController::SetQualidade(int value) { setInt("Qualidade", value); }
// Quality and resolution read 3 until saved, while the two control options above read 0.
int SaveController::GetQualidade() { return getInt("Qualidade", 3); }
void SaveController::SetResolucao(int value) { setInt("Resolucao", value); }
int SaveController::GetResolucao() { return getInt("Resolucao", 3); }
void SaveController::SetVolumeRoncoCarro(float value) { setFloat("VolumeRoncoCarro", value); }
// An unsaved volume reads 0, the same value as one saved at 0, so callers cannot tell the two
// apart.
float SaveController::GetVolumeRoncoCarro() { return getFloat("VolumeRoncoCarro", 0.0f); }
void SaveController::SetVolumeEfeitosSonoros(float value) { setFloat("VolumeEfeitoSonoro", value); }
float SaveController::GetVolumeEfeitosSonoros() { return getFloat("VolumeEfeitoSonoro", 0.0f); }

}  // namespace game
