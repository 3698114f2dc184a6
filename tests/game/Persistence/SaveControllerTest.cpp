/*
 * Checks how car, trailer, character and global settings become entries of a key-value store, and
 * what is read when an entry is absent, damaged or of another kind. The fixture holds one phone
 * whose car singleton supplies the skin number that goes into the car keys. Tests write through
 * the controller and look at the raw store, or plant raw entries and read them through the
 * controller, so that each direction is checked apart from the other. The later tests build their
 * own phones to cover separate worlds, a reopened SQLite file and a room where a phone holds a
 * copy of another's car.
 */
#include "game/Persistence/SaveController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "game/Persistence/CorTexto.h"
#include "platform/SqliteKeyValueStore.h"
#include "support/Sala.h"
#include "support/Telefone.h"
#include "support/TempFolder.h"

namespace {

using engine::Color;
using game::SaveController;
using garagem_test::Telefone;

// A phone whose car singleton is car 3 in menu mode, not yet started.
struct SaveControllerTest : ::testing::Test {
    // Declaration order matters here: the car and the controller are references into this phone,
    // so it has to be built first and destroyed last.
    Telefone telefone;
    game::Carro& carro = telefone.criarCarroMenu(3);
    SaveController& save = telefone.save();
    // Instance() answers for the world in scope, so the controller finds this phone's car only
    // while this member lives.
    engine::World::Scope scope{telefone.mundo()};

    // Sets the field on the car directly and stores nothing; the next car key built picks the
    // number up.
    void usarSkin(int skin) { carro.carroSkin.numSkin = skin; }
};

TEST_F(SaveControllerTest, AFreshInstallReadsTheDefaultsOfEveryPart) {
    const auto& p = save.Peca;
    const auto& c = save.CoresPeca;
    const auto& s = save.CoresSom;
    struct Row {
        const char* what;
        // One float type serves the whole table; the integer getters are cast, which is exact for
        // values this small.
        std::function<float()> read;
        float expected;
    };
    const Row rows[] = {
        {"body metallic", [&] { return save.GetMetalic(3, c.carro); }, 0.3f},
        {"body gloss", [&] { return save.GetSmoothnes(3, c.carro); }, 1},
        {"wheel metallic", [&] { return save.GetMetalic(3, c.roda); }, 0},
        {"wheel gloss", [&] { return save.GetSmoothnes(3, c.roda); }, 0},
        {"glass alpha", [&] { return save.GetAlfaVidro(3); }, 0.5f},
        {"front suspension", [&] { return save.GetPecaFloat(3, p.suspensaoFrente); }, 0.4f},
        {"rear suspension", [&] { return save.GetPecaFloat(3, p.suspensaoTras); }, 0.4f},
        {"front camber", [&] { return save.GetPecaFloat(3, p.cambagemFrente); }, 0},
        {"rear camber", [&] { return save.GetPecaFloat(3, p.cambagemTras); }, 0},
        {"rim size", [&] { return save.GetPecaFloat(3, p.tamanhoAro); }, 0},
        {"front offset: the model's", [&] { return save.GetPecaFloat(3, p.offSetRoda_Dianteira); }, 0.1f},
        {"rear offset: the model's", [&] { return save.GetPecaFloat(3, p.offSetRoda_Traseira); }, 0.2f},
        {"box texture", [&] { return float(save.GetTexturaSom(3, s.corCaixa)); }, 5},
        {"horn texture", [&] { return float(save.GetTexturaSom(3, s.corCorneta)); }, 4},
        {"tweeter texture", [&] { return float(save.GetTexturaSom(3, s.corTwister)); }, 3},
        {"cone texture", [&] { return float(save.GetTexturaSom(3, s.AltoFalante)); }, 0},
        {"wheel model: the model's", [&] { return float(save.GetPeca(3, p.roda)); }, 1},
        {"tyre size: the model's", [&] { return float(save.GetPeca(3, p.tamanhoRoda)); }, 5},
        {"engine note: the model's", [&] { return float(save.GetPeca(3, p.ronco)); }, 2},
        {"traction: the model's", [&] { return float(save.GetPeca(3, p.tracao)); }, 1},
        {"quality", [&] { return float(save.GetQualidade()); }, 3},
        {"resolution", [&] { return float(save.GetResolucao()); }, 3},
        {"trailer suspension", [&] { return save.GetPecaCarretinhaFloat(1, save.PecaCarretinha.suspencaoCarretinha); }, 0.3f},
        {"trailer wheel metallic", [&] { return save.GetMetalicCarretinha(1, save.CoresPecaCarretinha.roda); }, 0.5f},
    };
    for (const Row& row : rows) EXPECT_FLOAT_EQ(row.read(), row.expected) << row.what;

    // With no entry stored, each of these switches has to read as off.
    for (int code : {p.neon, p.ledSom, p.turbo, p.engate, p.bandeiraFr, p.bandeiraFl})
        EXPECT_FALSE(save.GetPecaBool(3, code)) << "boolean code " << code;

    EXPECT_EQ(save.GetCor(3, c.carro), (Color{1, 0, 0, 1}));
    EXPECT_EQ(save.GetCor(3, c.roda), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(save.GetCor(3, c.vidro), (Color{0, 0, 0, 0}));
    EXPECT_EQ(save.GetCor(3, c.farol), Color::white());
    EXPECT_EQ(save.GetCor(3, c.neon), (Color{1, 0, 0, 1})) << "neon takes the LED default, not white";
    EXPECT_EQ(save.GetCor(3, c.decalque), Color::black());
    EXPECT_EQ(save.GetCor(3, 99), Color::white());
    // This check stays last so that it covers the reads above. A getter that stored its default
    // would turn that default into a saved choice.
    EXPECT_TRUE(telefone.store().entries().empty()) << "reading wrote something";
}

// The skin number ends the key: car 3 writes corCarro3_0 under skin 0 and corCarro3_2 under skin
// 2.
TEST_F(SaveControllerTest, EachSkinKeepsItsOwnCustomisation) {
    const Color azul{0, 0, 1, 1};
    save.SetCor(3, save.CoresPeca.carro, azul);
    save.SetPeca(3, save.Peca.roda, 2);
    EXPECT_TRUE(telefone.store().has("corCarro3_0"));

    usarSkin(2);
    // Nothing is stored for skin 2 yet, so the red default must come back, not the blue saved
    // under skin 0.
    EXPECT_EQ(save.GetCor(3, save.CoresPeca.carro), (Color{1, 0, 0, 1}));
    EXPECT_EQ(save.GetPeca(3, save.Peca.roda), 1);
    save.SetCor(3, save.CoresPeca.carro, Color::black());
    EXPECT_TRUE(telefone.store().has("corCarro3_2"));

    // Back on skin 0, both values must be untouched by the black written under skin 2.
    usarSkin(0);
    EXPECT_EQ(save.GetCor(3, save.CoresPeca.carro), azul);
    EXPECT_EQ(save.GetPeca(3, save.Peca.roda), 2);
}

TEST_F(SaveControllerTest, KeysHaveTheStoredShapes) {
    const auto& p = save.Peca;
    usarSkin(2);
    // talaRoda shares code 0 with roda: each operation family has its own table.
    save.SetPeca(3, p.talaRoda, 7);
    // The same code that reached roda_carro3_2 through SetPeca reaches TalaRoda_3_2 here, so the
    // two values do not overwrite each other.
    save.SetPecaFloat(3, p.talaRoda, 0.25f);
    save.SetPecaFloat(3, p.suspensaoFrente, 0.3f);
    save.SetAlfaVidro(3, 0.9f);
    save.SetSkinCarro(3, 2);
    save.SetRoupaPersonagem(1, 2, 4);
    save.SetPecaCarretinhaFloat(1, save.PecaCarretinha.talaRoda, 0.5f);

    // The keys are spelled out and read from the raw store because a changed key would leave
    // existing saves unread, which a set followed by a get cannot notice.
    auto& kv = telefone.store();
    EXPECT_EQ(kv.getInt("roda_carro3_2"), 7);
    EXPECT_EQ(kv.getFloat("TalaRoda_3_2"), 0.25f);
    EXPECT_EQ(kv.getFloat("FrontSuspensionsDistance_3_2"), 0.3f);
    EXPECT_EQ(kv.getFloat("alfa_3_2"), 0.9f);
    // No skin suffix: this entry holds the chosen skin itself, so its key cannot depend on that
    // choice.
    EXPECT_EQ(kv.getInt("skinCarro3"), 2);
    // The first two arguments, 1 and 2, stand side by side as 12, and the third is the stored
    // value.
    EXPECT_EQ(kv.getInt("RoupaPersonagem_12"), 4);
    EXPECT_EQ(kv.getFloat("TalaRoda_1"), 0.5f) << "the trailer's key ends in its id, never meets the car's";
}

TEST_F(SaveControllerTest, OnlyAStoredOneReadsAsTrue) {
    const int turbo = save.Peca.turbo;
    save.SetPecaBoll(3, turbo, true);
    EXPECT_EQ(telefone.store().getInt("TurboCarro3_0"), 1);
    EXPECT_TRUE(save.GetPecaBool(3, turbo));
    // Planted straight in the store, since SetPecaBoll writes just 0 or 1. A reader that tested
    // for non-zero would take 2 as true.
    telefone.store().setInt("TurboCarro3_0", 2);
    EXPECT_FALSE(save.GetPecaBool(3, turbo));
    save.SetPecaBoll(3, turbo, false);
    // Switching off stores a 0 and keeps the entry, so off is a saved choice and not a missing
    // one.
    EXPECT_EQ(telefone.store().getInt("TurboCarro3_0"), 0);
}

TEST_F(SaveControllerTest, ColoursAreStoredAsTheirFixedText) {
    save.SetCor(3, save.CoresPeca.carro, Color{1, 0, 0, 1});
    // 00 | 0000803F | 00000000 | 00000000 | 0000803F
    EXPECT_EQ(telefone.store().getText("corCarro3_0"), "AAAAgD8AAAAAAAAAAAAAgD8=");
    // The text is planted without SetCor, so the reading side is tested on its own, key included.
    telefone.store().setText("corRoda3_0", game::CodificarCor({0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(save.GetCor(3, save.CoresPeca.roda), (Color{0.25f, 0.5f, 0.75f, 1}));
}

TEST_F(SaveControllerTest, ACorruptColourReadsAsClearAndSaysWhy) {
    struct Row {
        const char* text;
        const char* line;
    };
    // In order: characters outside the alphabet, 22 characters where groups of four are needed, 16
    // bytes where the tag leaves 15, and a sound text whose tag is 1. The last gets its own
    // message because the text decodes but holds another type.
    const Row rows[] = {
        {"not base64 at all!", "Corrupt preference file for corCarro3_0"},
        {"AAAAgD8AAAAAAAAAAAAAgD", "Corrupt preference file for corCarro3_0"},
        {"AAAAgD8AAAAAAAAAAAAAgA==", "Corrupt preference file for corCarro3_0"},
        {"AQAAgD8AAAAAAAAAAAAAgD8=", "corCarro3_0 is not a Float array"},
    };
    for (const Row& row : rows) {
        // Three rows expect the same message, so a line left over from the previous row would let
        // the next one pass.
        telefone.log().clear();
        telefone.store().setText("corCarro3_0", row.text);
        EXPECT_EQ(save.GetCor(3, save.CoresPeca.carro), Color::clear()) << row.text;
        EXPECT_TRUE(telefone.log().contains(row.line)) << row.text;
    }
    // Five bytes, a tag and one float: the text is sound but gives too few components, so it reads
    // as clear.
    telefone.store().setText("corCarro3_0", "AAAAgD8=");
    EXPECT_EQ(save.GetCor(3, save.CoresPeca.carro), Color::clear()) << "one float is fewer than four";
    // The integer replaces the text under the same key. The result is the red default and not
    // clear, which keeps an absent colour apart from a damaged one.
    telefone.store().setInt("corCarro3_0", 5);
    EXPECT_EQ(save.GetCor(3, save.CoresPeca.carro), (Color{1, 0, 0, 1})) << "another kind reads as absent";
}

TEST_F(SaveControllerTest, CodesAnOperationDoesNotKnowWriteNothing) {
    // Each of the first five calls passes a code its own family has no key for, though another
    // family may: neon is a switch, so the integer setter ignores it.
    save.SetPeca(3, save.Peca.neon, 1);
    save.SetPecaBoll(3, save.Peca.roda, true);
    save.SetPecaFloat(3, save.Peca.roda + 100, 1);
    save.SetMetalic(3, save.CoresPeca.vidro, 1);
    save.SetTexturaSom(3, 9, 1);
    save.SetPecaCarretinha(1, save.PecaCarretinha.tamanhoRoda, 6);
    // The single entry comes from the trailer call, which also shows that the store was accepting
    // writes all along.
    EXPECT_EQ(telefone.store().entries().size(), 1u);
    EXPECT_EQ(save.GetPecaCarretinha(1, save.PecaCarretinha.tamanhoRoda), 6)
        << "the trailer tyre size is the one entry written, and reads back";
    // An integer code without a key reads as 0.
    EXPECT_EQ(save.GetPeca(3, save.Peca.neon), 0);
    EXPECT_EQ(save.GetCorCarretinha(1, save.CoresPecaCarretinha.roda), Color::white());
}

TEST_F(SaveControllerTest, TrailerColoursLiveUnderTheirOwnKeys) {
    save.SetCorCarretinha(1, save.CoresPecaCarretinha.roda, Color{0, 1, 0, 1});
    save.SetCorCarretinha(1, save.CoresPecaCarretinha.ledSom, Color{0, 0, 1, 1});
    EXPECT_TRUE(telefone.store().has("CorRodaCarretinha1"));
    EXPECT_EQ(save.GetCorCarretinha(1, save.CoresPecaCarretinha.roda), (Color{0, 1, 0, 1}));
    EXPECT_EQ(save.GetCorCarretinha(1, save.CoresPecaCarretinha.ledSom), (Color{0, 0, 1, 1}));
    // The trailer's id is part of the key, so trailer 2 has no entry and gets the default white.
    EXPECT_EQ(save.GetCorCarretinha(2, save.CoresPecaCarretinha.roda), Color::white());
}

TEST_F(SaveControllerTest, WithoutACarSingletonCarKeysAreNeitherWrittenNorBuilt) {
    telefone.mundo().destroy(carro.gameObject());
    // The destruction takes effect as frames run, so Instance() is checked after this. The
    // fixture's carro reference must not be used from here on.
    telefone.frames();
    ASSERT_EQ(game::Carro::Instance(), nullptr);
    // The skin number comes from the car singleton, so without one there is no key to write under.
    save.SetPeca(3, save.Peca.roda, 2);
    save.SetCor(3, save.CoresPeca.carro, Color::black());
    EXPECT_TRUE(telefone.store().entries().empty());
    // Without the car the result is 0, not the model's 1 that a fresh install reads. The colour
    // below still falls back to red.
    EXPECT_EQ(save.GetPeca(3, save.Peca.roda), 0);
    EXPECT_EQ(save.GetCor(3, save.CoresPeca.carro), (Color{1, 0, 0, 1}));
    save.SetCarroEscolhido(3);
    EXPECT_EQ(save.GetCarroEscolhido(), 3) << "global keys need no car";
}

TEST_F(SaveControllerTest, InstanceIsFoundAgainAfterTheCachedOneIsGone) {
    SaveController* first = SaveController::Instance();
    ASSERT_EQ(first, &save);
    telefone.mundo().destroy(save.gameObject());
    telefone.frames();
    // Checked before a second controller exists, so a cached pointer to the destroyed one would
    // show up here.
    EXPECT_EQ(SaveController::Instance(), nullptr);
    // The object has another name on purpose: the lookup has to go by component.
    auto& other = telefone.mundo().scenes().create("SaveController2").addComponent<SaveController>();
    EXPECT_EQ(SaveController::Instance(), &other);
}

TEST(SaveControllerWorlds, TwoPhonesInOneProcessShareNoSingleton) {
    Telefone a(nullptr, "a");
    Telefone b(nullptr, "b");
    game::Carro& carroA = a.criarCarroMenu(3);
    {
        // Phone b has no car, so a singleton shared by the process would return carroA here. The
        // inner block ends this scope before a's world is entered.
        engine::World::Scope scope(b.mundo());
        EXPECT_EQ(game::Carro::Instance(), nullptr);
        EXPECT_NE(SaveController::Instance(), &a.save());
    }
    engine::World::Scope scope(a.mundo());
    EXPECT_EQ(game::Carro::Instance(), &carroA);
}

TEST(SaveControllerSqlite, ValuesSurviveReopeningTheStoreFile) {
    // Declared before the phones so that the folder outlives both stores that use a file in it.
    garagem_test::TempFolder pasta;
    const auto arquivo = pasta / "prefs.db";
    {
        // This phone lives inside the block, so it and its store are gone before the file is
        // opened again.
        Telefone telefone(std::make_unique<platform::SqliteKeyValueStore>(arquivo));
        telefone.criarCarroMenu(3);
        engine::World::Scope scope(telefone.mundo());
        auto& save = telefone.save();
        // Green, 0.25 and true differ from the defaults red, 0.4 and false, so a lost entry cannot
        // pass as a saved one.
        save.SetCor(3, save.CoresPeca.carro, Color{0, 1, 0, 1});
        save.SetPecaFloat(3, save.Peca.suspensaoFrente, 0.25f);
        save.SetPecaBoll(3, save.Peca.neon, true);
        save.SetCarroEscolhido(3);
    }
    Telefone telefone(std::make_unique<platform::SqliteKeyValueStore>(arquivo));
    // The new phone needs its car too, since the car keys take their skin number from it.
    telefone.criarCarroMenu(3);
    engine::World::Scope scope(telefone.mundo());
    auto& save = telefone.save();
    EXPECT_EQ(save.GetCor(3, save.CoresPeca.carro), (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(save.GetPecaFloat(3, save.Peca.suspensaoFrente), 0.25f);
    EXPECT_TRUE(save.GetPecaBool(3, save.Peca.neon));
    EXPECT_EQ(save.GetCarroEscolhido(), 3);
}

}  // namespace

namespace {

TEST(SaveControllerDefaults, ACopyOfAnotherModelTakesItsOwnModelsDefaults) {
    garagem_test::Sala sala(2);
    sala.criarCarro(sala.telefone(1), 200);
    game::Carro& dono = sala.criarCarro(sala.telefone(0), 3);
    // The room needs a few frames to carry car 3 from phone 0 to phone 1 as a copy.
    sala.frames(3);
    Telefone& outro = sala.telefone(1);
    // From here the controller works in phone 1's world, whose own car is 200 while it is asked
    // about car 3.
    engine::World::Scope scope(outro.mundo());
    ASSERT_NE(sala.copia(outro, dono), nullptr);
    ASSERT_EQ(game::Carro::Instance()->carro.idCarro, 200) << "this phone drives the tow truck";
    auto& save = outro.save();
    // These are the values a phone driving car 3 itself reads, so the defaults must follow the car
    // id passed in and not the singleton's model.
    EXPECT_FLOAT_EQ(save.GetPecaFloat(3, save.Peca.offSetRoda_Dianteira), 0.1f);
    EXPECT_FLOAT_EQ(save.GetPecaFloat(3, save.Peca.offSetRoda_Traseira), 0.2f);
    EXPECT_EQ(save.GetPeca(3, save.Peca.roda), 1);
}

}  // namespace
