// The car and the save store: starting or re-initialising a car writes back only
// what it read, each skin keeps its own parts and flags, and a stored index the car
// cannot use reads as its fallback.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CatalogoCaixas.h"
#include "engine/GameObject.h"

namespace {

using engine::Color;
using game::Carro;
using game::SaveController;
using garagem_test::TelefoneCaixas;
using ::testing::IsEmpty;

using Conteudo = std::map<std::string, platform::StoredValue>;

// Copies the store into a map sorted by key, so two snapshots can be compared whatever order the
// store lists its entries in.
Conteudo Ler(const platform::KeyValueStore& store) {
    Conteudo m;
    for (const auto& e : store.entries()) m[e.key] = e.value;
    return m;
}

// The keys whose entry was added, removed or changed.
std::vector<std::string> Mudadas(const Conteudo& antes, const Conteudo& depois) {
    std::vector<std::string> chaves;
    // The first pass finds new and changed keys, the second those that disappeared. From {a:1,
    // b:2, d:5} to {a:1, b:3, c:4} the result is b, c, then d.
    for (const auto& [chave, valor] : depois)
        if (auto it = antes.find(chave); it == antes.end() || it->second != valor) chaves.push_back(chave);
    for (const auto& [chave, valor] : antes)
        if (!depois.count(chave)) chaves.push_back(chave);
    return chaves;
}

// Every per-car key of car 3 under `skin`, with values the model can show; `n` makes
// the two skins differ in every entry, the two flags included.
void CustomizarSkin(SaveController& s, Carro& carro, int skin, int n) {
    // The store's setters take the car number but no skin: they build the key from the skin of the
    // car singleton. `carro` must therefore be that singleton, and its skin number is borrowed for
    // the writes and put back at the end.
    const int antes = carro.carroSkin.numSkin;
    carro.carroSkin.numSkin = skin;
    const auto& p = s.Peca;
    // With n = 1 this gives wheel 1, sound box 2, tyre size 8 and traction 3; with n = 2 it gives
    // wheel 2, box 1, size 9 and traction 2. The values must stay inside the car's lists, or the
    // start would replace them by fallbacks and write to the store.
    s.SetPeca(3, p.roda, n % 3);
    s.SetPeca(3, p.somPortaMala, 1 + n % 2);
    s.SetPeca(3, p.forroPortaFrente, n % 3);
    s.SetPeca(3, p.forroPortaTras, (n + 1) % 3);
    s.SetPeca(3, p.ronco, n % 3);
    s.SetPeca(3, p.tamanhoRoda, 7 + n);
    s.SetPeca(3, p.tracao, 2 + n % 2);
    s.SetPeca(3, p.interior, n % 2);
    s.SetPeca(3, p.decalque, n % 2);
    s.SetPeca(3, p.numBandeira, 4 + n);
    s.SetPecaBoll(3, p.neon, n % 2 == 1);
    s.SetPecaBoll(3, p.ledSom, n % 2 == 1);
    s.SetPecaBoll(3, p.turbo, n % 2 == 1);
    s.SetPecaBoll(3, p.engate, n % 2 == 1);
    s.SetPecaBoll(3, p.bandeiraFr, n % 2 == 1);
    // Opposite parity to the right flag, so exactly one of the two flags is on for any n.
    s.SetPecaBoll(3, p.bandeiraFl, n % 2 == 0);
    s.SetPecaFloat(3, p.tamanhoAro, 0.1f * n);
    s.SetPecaFloat(3, p.suspensaoFrente, 0.2f + 0.01f * n);
    s.SetPecaFloat(3, p.suspensaoTras, 0.3f + 0.01f * n);
    s.SetPecaFloat(3, p.talaRoda, 0.05f * n);
    s.SetCor(3, s.CoresPeca.carro, Color{0.1f * n, 0.2f, 0.3f, 1});
    s.SetCor(3, s.CoresPeca.ledSom, Color{0, 0.1f * n, 1, 1});
    s.SetMetalic(3, s.CoresPeca.carro, 0.05f * n);
    s.SetTexturaSom(3, s.CoresSom.corCaixa, n % 6);
    s.SetTexturaSom(3, s.CoresSom.corCorneta, (n + 1) % 6);
    s.SetTexturaSom(3, s.CoresSom.corTwister, (n + 2) % 6);
    // Modulo 2 and not 6 as for the box textures: the cone list ends at 1, and a stored 2 is
    // replaced by the default.
    s.SetTexturaSom(3, s.CoresSom.AltoFalante, n % 2);
    carro.carroSkin.numSkin = antes;
}

struct CarroSalvo : ::testing::Test {
    TelefoneCaixas t;
    // Declared after the phone because it is created from it. The fixture runs no frames of its
    // own after this, so what a test stores before its first segundos() is already there when the
    // car starts.
    Carro& carro = t.telefone.criarCarroMenu(3);
    SaveController& s = t.save();

    // What the menu does to show skin n of its car.
    void mostrarSkin(int skin) {
        // The singleton's skin number selects the keys the store reads, and the stored skin is
        // what the car starts from. Both are set before Init() so that they agree while it reads
        // the configuration.
        carro.carroSkin.numSkin = skin;
        s.SetSkinCarro(3, skin);
        carro.Init();
        t.telefone.segundos(0.5);
    }
    bool mostrada(const game::Objeto& o) { return o->activeSelf(); }
};

TEST_F(CarroSalvo, StartingAndChangingSkinsWritesNoStoredValueAndEachSkinShowsItsOwnFlags) {
    CustomizarSkin(s, carro, 0, 1);  // right flag on, left flag off
    CustomizarSkin(s, carro, 2, 2);  // right flag off, left flag on
    // Taken after both skins are stored and before the first frame, so anything the starting car
    // writes appears as a difference.
    const Conteudo salvo = Ler(t.telefone.store());

    t.telefone.segundos(0.5);
    EXPECT_THAT(Mudadas(salvo, Ler(t.telefone.store())), IsEmpty()) << "starting the menu car";
    EXPECT_TRUE(mostrada(carro.portas.bandeiraFr));
    EXPECT_FALSE(mostrada(carro.portas.bandeiraFl));

    // Goes from skin 0 to 2, back to 0 and to 2 again, so a value carried over in either direction
    // would be caught.
    for (int skin : {2, 0, 2}) {
        SCOPED_TRACE(skin);
        mostrarSkin(skin);
        // Each round starts again from the first snapshot and changes the one key that
        // mostrarSkin() writes itself. A stray write made in an earlier round therefore still
        // counts in the later ones.
        Conteudo esperado = salvo;
        esperado["skinCarro3"] = skin;
        EXPECT_THAT(Mudadas(esperado, Ler(t.telefone.store())), IsEmpty());
        EXPECT_EQ(mostrada(carro.portas.bandeiraFr), skin == 0);
        EXPECT_EQ(mostrada(carro.portas.bandeiraFl), skin == 2);
    }
}

TEST_F(CarroSalvo, ASkinNeverCustomisedShowsTheModelsTyreSizeAndTractionNotThePreviousSkins) {
    CustomizarSkin(s, carro, 0, 2);  // tyre size 9, traction 2
    // Makes the next write land under skin 0. Traction goes from 2 to 3, which drives all wheels
    // and so differs clearly from the model's 1, front wheels.
    carro.carroSkin.numSkin = 0;
    s.SetPeca(3, s.Peca.tracao, 3);
    t.telefone.segundos(0.5);
    // Skin 0 must really show 9 and all-wheel drive first; otherwise finding 5 and front-wheel
    // drive on skin 1 would not prove that the previous skin's values were dropped.
    ASSERT_EQ(carro.rodas.tamanhoPneu, 9);
    ASSERT_EQ(carro.carro.controladorVeiculo->driveType, vehicle::DriveType::AllWheel);

    mostrarSkin(1);
    EXPECT_EQ(carro.rodas.tamanhoPneu, 5) << "the model's tyre size";
    EXPECT_FLOAT_EQ(carro.rodas.RR->transform().localScale().x, 1.05f);
    EXPECT_EQ(carro.carro.controladorVeiculo->driveType, vehicle::DriveType::FrontWheel) << "the model's traction";
    // GetPeca reads under the skin now shown, so these two are skin 1's values; the same call
    // gives 9 again once skin 0 is back.
    EXPECT_EQ(s.GetPeca(3, s.Peca.tamanhoRoda), 5);
    EXPECT_EQ(s.GetPeca(3, s.Peca.tracao), 1);
    mostrarSkin(0);
    EXPECT_EQ(s.GetPeca(3, s.Peca.tamanhoRoda), 9) << "skin 0 kept its own";
    EXPECT_EQ(carro.carro.controladorVeiculo->driveType, vehicle::DriveType::AllWheel);
}

TEST(CarroSalvoIndices, AStoredIndexTheCarCannotUseReadsAsItsFallbackAndIsStoredBack) {
    struct Caso {
        const char* oque;
        std::function<void(SaveController&)> gravar;
        std::function<int(const Carro&)> campo;
        std::function<int(SaveController&)> lido;
        int fallback;
    };
    using S = SaveController;
    // Every row stores one unusable value, then names the car field and the store entry that must
    // both read the fallback. Sizes 13 and -1 lie just outside 0 to 12, tractions 0 and 4 just
    // outside 1 to 3. The fallback is either 0 or a default, such as size 5 or engine note 2.
    const Caso casos[] = {
        {"skin 7", [](S& s) { s.SetSkinCarro(3, 7); }, [](const Carro& c) { return c.carroSkin.numSkin; },
         [](S& s) { return s.GetSkinCarro(3); }, 0},
        {"interior 9", [](S& s) { s.SetPeca(3, s.Peca.interior, 9); },
         [](const Carro& c) { return c.texturaCarro.numTexturaCarro; },
         [](S& s) { return s.GetPeca(3, s.Peca.interior); }, 0},
        {"decal 7", [](S& s) { s.SetPeca(3, s.Peca.decalque, 7); },
         [](const Carro& c) { return c.texturaCarro.numDecalqueCarro; },
         [](S& s) { return s.GetPeca(3, s.Peca.decalque); }, 0},
        {"wheel model 99: the model's", [](S& s) { s.SetPeca(3, s.Peca.roda, 99); },
         [](const Carro& c) { return c.rodas.rodaSelecionada; }, [](S& s) { return s.GetPeca(3, s.Peca.roda); }, 1},
        {"tyre size 13: the model's", [](S& s) { s.SetPeca(3, s.Peca.tamanhoRoda, 13); },
         [](const Carro& c) { return c.rodas.tamanhoPneu; }, [](S& s) { return s.GetPeca(3, s.Peca.tamanhoRoda); }, 5},
        {"tyre size -1: the model's", [](S& s) { s.SetPeca(3, s.Peca.tamanhoRoda, -1); },
         [](const Carro& c) { return c.rodas.tamanhoPneu; }, [](S& s) { return s.GetPeca(3, s.Peca.tamanhoRoda); }, 5},
        {"sound box 40", [](S& s) { s.SetPeca(3, s.Peca.somPortaMala, 40); },
         [](const Carro& c) { return c.sonsCarro.somSelecionado; },
         [](S& s) { return s.GetPeca(3, s.Peca.somPortaMala); }, 0},
        {"box texture 600: the default", [](S& s) { s.SetTexturaSom(3, s.CoresSom.corCaixa, 600); },
         [](const Carro& c) { return c.sonsCarro.numTexturaCorCaixa; },
         [](S& s) { return s.GetTexturaSom(3, s.CoresSom.corCaixa); }, 5},
        {"speaker-cone texture 2: the default", [](S& s) { s.SetTexturaSom(3, s.CoresSom.AltoFalante, 2); },
         [](const Carro& c) { return c.sonsCarro.numTexturaAltoFalante; },
         [](S& s) { return s.GetTexturaSom(3, s.CoresSom.AltoFalante); }, 0},
        {"engine note -7: the model's", [](S& s) { s.SetPeca(3, s.Peca.ronco, -7); },
         [](const Carro& c) { return c.ronco.roncoSelecionado; }, [](S& s) { return s.GetPeca(3, s.Peca.ronco); }, 2},
        {"front lining 5", [](S& s) { s.SetPeca(3, s.Peca.forroPortaFrente, 5); },
         [](const Carro& c) { return c.portas.forroFrenteSelecionado; },
         [](S& s) { return s.GetPeca(3, s.Peca.forroPortaFrente); }, 0},
        {"rear lining -1", [](S& s) { s.SetPeca(3, s.Peca.forroPortaTras, -1); },
         [](const Carro& c) { return c.portas.forroTrasSelecionado; },
         [](S& s) { return s.GetPeca(3, s.Peca.forroPortaTras); }, 0},
        {"traction 4: the model's", [](S& s) { s.SetPeca(3, s.Peca.tracao, 4); },
         [](const Carro& c) { return c.carro.numTracao; }, [](S& s) { return s.GetPeca(3, s.Peca.tracao); }, 1},
        {"traction 0: the model's", [](S& s) { s.SetPeca(3, s.Peca.tracao, 0); },
         [](const Carro& c) { return c.carro.numTracao; }, [](S& s) { return s.GetPeca(3, s.Peca.tracao); }, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.oque);
        // A new phone per case keeps one row's stored value out of the next. The value is stored
        // before carroMenu(), because it is at its start that the car checks and replaces it.
        TelefoneCaixas t;
        garagem_test::Guardar(t.telefone, 3, caso.gravar);
        Carro& carro = t.carroMenu();
        EXPECT_EQ(caso.campo(carro), caso.fallback);
        EXPECT_EQ(caso.lido(t.save()), caso.fallback);
        // A value that never reached the store would also read as the fallback. The log line shows
        // that the bad index was actually met and refused.
        EXPECT_TRUE(t.telefone.log().contains("is not in its list"));
    }
}

TEST(CarroSalvoIndices, TheFallbacksShowOnTheCar) {
    TelefoneCaixas t;
    // Four bad values at once, to check the visible result and not just the numbers: each fallback
    // has to be applied to the mesh, the scale, the drive and the paint even when the others
    // failed too.
    garagem_test::Guardar(t.telefone, 3, [](SaveController& s) {
        s.SetSkinCarro(3, 7);
        s.SetPeca(3, s.Peca.roda, 99);
        s.SetPeca(3, s.Peca.tamanhoRoda, 13);
        s.SetPeca(3, s.Peca.tracao, 4);
    });
    Carro& carro = t.carroMenu();
    const auto& mesh = carro.rodas.skineedMeshRendererRodas[0]->sharedMesh;
    ASSERT_NE(mesh, nullptr) << "the model's wheel loaded";
    EXPECT_EQ(mesh->reference, "malhas/rodas/aro01");
    EXPECT_FLOAT_EQ(carro.rodas.RR->transform().localScale().x, 1.05f);
    EXPECT_EQ(carro.carro.controladorVeiculo->driveType, vehicle::DriveType::FrontWheel);
    // Red is the paint this model shows on skin 0; a skin such as 2 shows white, so the colour
    // tells which one was used.
    EXPECT_EQ(carro.carro.skinnedMeshRendererCarro[0]->materials[0].getColor("_CorVeiculo"), (Color{1, 0, 0, 1}))
        << "painted as skin 0";
}

}  // namespace
