// The car's asynchronous loads of every kind: a failure keeps what is there, a
// load overtaken by a newer one (or by the removal of its asset) gives its
// handle back, and the loader never holds more than the car's handle fields.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "CarroPartesFixture.h"
#include "CatalogoCaixas.h"
#include "support/Sala.h"
#include "engine/GameObject.h"

namespace {

using engine::Vector3;
using game::Carro;
using garagem_test::Chamar;
using garagem_test::TelefoneCaixas;

using I = std::int32_t;
using Acao = std::function<void(Carro&)>;
using Estado = std::function<std::string(const Carro&)>;

// A missing texture reads as the text "none", so the rows that remove an asset can be compared
// with plain strings like the rows that load one.
std::string Referencia(const engine::TexturePtr& t) { return t ? t->reference : "none"; }

// Reads the first material of the first body renderer only, which stands for the whole body here;
// slot is the shader's texture property name.
std::string Pintura(const Carro& c, const char* slot) {
    return Referencia(c.carro.skinnedMeshRendererCarro[0]->materials[0].getTexture(slot));
}

std::string Roda(const Carro& c) {
    const auto& mesh = c.rodas.skineedMeshRendererRodas[0]->sharedMesh;
    return mesh ? mesh->reference : "none";
}

// "none" covers both a car without a sound box and a box without a texture, so the null check
// comes before the material is touched.
std::string Caixa(const Carro& c) {
    return c.sonsCarro.caixaDeSom ? Referencia(c.sonsCarro.caixaDeSom->materials[0].getTexture("_CorCaixa")) : "none";
}

// The lining's renderer sits on the first child of the left lining object, so the model under test
// must have both.
std::string Forro(const Carro& c) {
    const auto* forro = c.portas.forrosL->transform().child(0).gameObject().getComponent<engine::Renderer>();
    return Referencia(forro->materials[0].mainTexture());
}

// Counts how many of the car's nine handle fields hold something. The tests compare this with the
// loader's own count of live handles, so a handle kept anywhere else makes the two differ. A new
// handle field on the car has to join this list.
std::int64_t HandlesValidos(const Carro& c) {
    std::int64_t n = 0;
    for (const platform::AssetHandle* h :
         {&c.OperationHandleSkin, &c.OperationHandleRoda, &c.OperationHandleTexturaCorCaixa,
          &c.OperationHandleTexturaCorCorneta, &c.OperationHandleTexturaCorTwister,
          &c.OperationHandleTexturaAltoFalante, &c.OperationHandleObjectTextureCarro,
          &c.OperationHandleObjectForroCarro, &c.OperationHandleObjectDecalquesCarros})
        n += h->isValid() ? 1 : 0;
    return n;
}

// Wraps a remote call so a table can hold it and run it later on a fresh car. The lambda owns its
// name and arguments, and passes a copy of the arguments at each run. A failed ASSERT_TRUE leaves
// only the lambda, not the test that called it.
Acao Rede(std::string metodo, std::vector<net::NetValue> args) {
    return [metodo = std::move(metodo), args = std::move(args)](Carro& c) { ASSERT_TRUE(Chamar(c, metodo, args)); };
}

// Colour and the two floats stay fixed, so two calls differ only in the skin they ask for; skin 0
// takes the skin off.
Acao Skin(I skin) { return Rede("MudarCorCarroNetwork", {Vector3{1, 0, 0}, 1.0f, 0.3f, skin}); }

// One race: antiga starts a load, nova replaces or cancels it before it arrives, and estado must
// then read esperado.
struct Ultrapassada {
    const char* nome;
    const char* lenta;  // the reference of the older load, which arrives last
    Acao antiga;
    Acao nova;
    Estado estado;
    const char* esperado;
};

// In the box row, MudarSomPortaMala(1) asks for texturas/caixa/5, which is slowed, and the newer
// call asks for box texture 2; the late 5 must not replace it. The "removed" rows use a newer call
// that cancels instead of loading, so "none" has to survive the late arrival.
const Ultrapassada kUltrapassadas[] = {
    {"interior", "texturas/interior/sedan0", Rede("ColocarTexturaCarroNetwork", {I{0}}),
     Rede("ColocarTexturaCarroNetwork", {I{1}}), [](const Carro& c) { return Pintura(c, "_Textura"); },
     "texturas/interior/sedan1"},
    {"skin", "texturas/skins/sedan1", Skin(1), Skin(2), [](const Carro& c) { return Pintura(c, "_Skin"); },
     "texturas/skins/sedan2"},
    {"skin removed", "texturas/skins/sedan1", Skin(1), Skin(0), [](const Carro& c) { return Pintura(c, "_Skin"); },
     "none"},
    {"decal removed", "texturas/decalque/sedan1", Rede("ColocarDecalqueCarroNetwork", {I{1}}),
     Rede("ColocarDecalqueCarroNetwork", {I{0}}), [](const Carro& c) { return Pintura(c, "_Decalque"); }, "none"},
    {"wheel model", "malhas/rodas/aro00", Rede("MudarRodaCarroNetwork", {I{0}, I{3}}),
     Rede("MudarRodaCarroNetwork", {I{2}, I{3}}), Roda, "malhas/rodas/aro02"},
    {"box texture", "texturas/caixa/5", [](Carro& c) { c.MudarSomPortaMala(1); },
     [](Carro& c) { c.MudarTexturaSomCarro(2, "CorCaixa"); }, Caixa, "texturas/caixa/2"},
    {"every handle released", "texturas/interior/sedan1", Rede("ColocarTexturaCarroNetwork", {I{1}}),
     [](Carro& c) { c.LimparOperationHadlesDaMemoria(); },
     [](const Carro& c) { return c.OperationHandleObjectTextureCarro.reference(); }, ""},
};

TEST(CarroCargas, ALoadOvertakenByANewerOneOrByARemovalGivesItsHandleBack) {
    for (const Ultrapassada& caso : kUltrapassadas) {
        SCOPED_TRACE(caso.nome);
        // A fresh phone for each row, so the loader's counts below belong to this row alone.
        TelefoneCaixas t;
        Carro& carro = t.carroMenu();
        t.telefone.assets().setLatencyFrames(caso.lenta, 5);
        caso.antiga(carro);
        // No frame runs between the two calls, so the older load is still on its way when the
        // newer one takes over.
        caso.nova(carro);
        // Eight frames outlast the five of the slowed load. With fewer than five it would still be
        // pending, and the state would look right without the late arrival being tried.
        t.telefone.frames(8);
        EXPECT_EQ(caso.estado(carro), caso.esperado);
        EXPECT_EQ(t.telefone.assets().pendingLoads(), 0u);
        EXPECT_EQ(t.telefone.assets().liveHandles(), HandlesValidos(carro)) << "nothing is held outside the car";
        EXPECT_EQ(t.telefone.assets().releaseErrors(), 0);
    }
}

// One failure: preparar sets up the asset that must stay, then falha names the reference that will
// fail when acao asks for it.
struct Falha {
    const char* nome;
    Acao preparar;  // loads what must stay
    const char* falha;
    Acao acao;
    Estado estado;
    const char* esperado;
};

// The lining row fails only the lining of interior 0, so lining 1 must stay. The decal row asks
// again for the decal already shown, and checks the handle too, because the texture alone would
// not tell whether its handle was given up. The wheel row prepares nothing, as the car already
// comes with aro01.
const Falha kFalhas[] = {
    {"skin", Skin(1), "texturas/skins/sedan2", Skin(2), [](const Carro& c) { return Pintura(c, "_Skin"); },
     "texturas/skins/sedan1"},
    {"decal", Rede("ColocarDecalqueCarroNetwork", {I{1}}), "texturas/decalque/sedan1",
     Rede("ColocarDecalqueCarroNetwork", {I{1}}),
     [](const Carro& c) { return c.OperationHandleObjectDecalquesCarros.isValid() ? Pintura(c, "_Decalque") : "gone"; },
     "texturas/decalque/sedan1"},
    {"lining", Rede("ColocarTexturaCarroNetwork", {I{1}}), "texturas/forro/sedan0",
     Rede("ColocarTexturaCarroNetwork", {I{0}}), Forro, "texturas/forro/sedan1"},
    {"wheel model", [](Carro&) {}, "malhas/rodas/aro02", Rede("MudarRodaCarroNetwork", {I{2}, I{3}}), Roda,
     "malhas/rodas/aro01"},
    {"box texture", [](Carro& c) { c.MudarSomPortaMala(1); }, "texturas/caixa/2",
     [](Carro& c) { c.MudarTexturaSomCarro(2, "CorCaixa"); }, Caixa, "texturas/caixa/5"},
};

TEST(CarroCargas, AFailedLoadOfAnyKindLogsAndKeepsThePreviousAsset) {
    for (const Falha& caso : kFalhas) {
        SCOPED_TRACE(caso.nome);
        TelefoneCaixas t;
        Carro& carro = t.carroMenu();
        caso.preparar(carro);
        t.telefone.frames(2);
        // Stops the row if the first asset never arrived, since "kept" would then prove nothing.
        ASSERT_EQ(caso.estado(carro), caso.esperado);
        // Taken before the failing call, so messages logged earlier do not count.
        const auto falhas = t.telefone.log().count("SPRITE NAO CARREGADA");
        // Set only after the preparation has loaded: the decal row uses the same reference for
        // both steps, and failing it sooner would break the first one.
        t.telefone.assets().failReference(caso.falha);
        caso.acao(carro);
        t.telefone.frames(2);
        EXPECT_EQ(t.telefone.log().count("SPRITE NAO CARREGADA"), falhas + 1);
        EXPECT_EQ(caso.estado(carro), caso.esperado);
        // The failed load must leave no handle behind, while the kept asset still has its own.
        EXPECT_EQ(t.telefone.assets().liveHandles(), HandlesValidos(carro));
    }
}

TEST(CarroCargas, ADecalChoiceOfZeroLoadsNothing) {
    TelefoneCaixas t;
    Carro& carro = t.carroMenu();
    ASSERT_TRUE(Chamar(carro, "ColocarDecalqueCarroNetwork", {I{1}}));
    ASSERT_EQ(t.telefone.assets().pendingLoads(), 1u);
    // Called while decal 1 is still loading, so a second pending load could only come from the
    // zero.
    ASSERT_TRUE(Chamar(carro, "ColocarDecalqueCarroNetwork", {I{0}}));
    EXPECT_EQ(t.telefone.assets().pendingLoads(), 1u) << "only the decal 1 load is on its way";
    t.telefone.frames(2);
    // After the frames in which decal 1 arrives, its handle must not have been stored and the
    // material's decal switch must be off.
    EXPECT_FALSE(carro.OperationHandleObjectDecalquesCarros.isValid());
    EXPECT_FLOAT_EQ(carro.carro.skinnedMeshRendererCarro[0]->materials[0].getFloat("_DecalquesOn"), 0);
}

}  // namespace
