// Wheels: the tyre-size table, the asynchronous wheel-model change, the four
// animator values and what of them travels between phones.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CarroPartesFixture.h"
#include "CatalogoCaixas.h"
#include "support/Sala.h"
#include "engine/GameObject.h"
#include "support/Sala.h"

namespace {

using engine::Color;
using engine::Vector3;
using game::Carro;
using garagem_test::Chamar;
using garagem_test::Sala;
using garagem_test::TelefoneCaixas;

using I = std::int32_t;

// Returns the reference of the mesh on one wheel, or "none" while the renderer has no mesh, so a
// failed load shows up as readable text instead of a null dereference. The index defaults to wheel
// 0; tests that care about the four wheels pass each index.
std::string Malha(const Carro& c, std::size_t roda = 0) {
    const auto& mesh = c.rodas.skineedMeshRendererRodas[roda]->sharedMesh;
    return mesh ? mesh->reference : "none";
}

float Animador(const Carro& c, const char* parametro) { return c.rodas.rodasAnimator->getFloat(parametro); }

TEST(CarroRodas, TyreSizeScalesTheFourWheelsAndSizesTheirColliders) {
    TelefoneCaixas t;
    Carro& carro = t.carroMenu();
    struct Caso {
        int tamanho;
        float escala;
        float raio;
    };
    // The whole table, then sizes out of it (13, -1): the last size stays and is applied again.
    const Caso casos[] = {
        {0, 0.8f, 0.3212714f},   {1, 0.85f, 0.3413509f}, {2, 0.9f, 0.3614303f},  {3, 0.95f, 0.3815098f},
        {4, 1.0f, 0.4015893f},   {5, 1.05f, 0.4216687f}, {6, 1.1f, 0.441f},      {7, 1.15f, 0.4614f},
        {8, 1.2f, 0.4819072f},   {9, 1.25f, 0.501f},     {10, 1.3f, 0.5220661f}, {12, 1.5f, 0.604f},
        {11, 1.4f, 0.563f},      {13, 1.4f, 0.563f},     {-1, 1.4f, 0.563f},
    };
    // The cases share one car, so their order matters. Size 12 comes before 11 so that 11 is the
    // last valid size when 13 and -1 follow; both must then still show 1.4 and 0.563. Reordering
    // the rows changes what the last two should expect.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tamanho);
        // Spoils one wheel's scale before the call. For 13 and -1 the scale is already 1.4 from
        // the row before, so without this the test could not tell a size that is applied again
        // from a call that does nothing.
        carro.rodas.RR->transform().setLocalScale({9, 9, 9});
        carro.MudarTamanhoRoda(caso.tamanho);
        for (const auto* roda : {&carro.rodas.FL, &carro.rodas.FR, &carro.rodas.RL, &carro.rodas.RR})
            EXPECT_EQ((*roda)->transform().localScale(), (Vector3{caso.escala, caso.escala, caso.escala}));
        for (const auto& coll : carro.carro.controladorVeiculo->wheels) EXPECT_FLOAT_EQ(coll.radius, caso.raio);
        // The store takes the number as passed, even when the car keeps its old size: after the
        // last row it holds -1 while the wheels stand at 1.4. Starting a car from such a value is
        // covered by the stored-index cases of CarroSalvoTest.
        EXPECT_EQ(t.save().GetPeca(3, t.save().Peca.tamanhoRoda), caso.tamanho) << "the menu car stores it";
    }
}

TEST(CarroRodas, AWheelChangeIsDoneWhenItsMeshArrivesAndThenReadsThisPhonesTuning) {
    TelefoneCaixas t;
    Carro& carro = t.carroMenu();
    ASSERT_EQ(Malha(carro), "malhas/rodas/aro01") << "the model's default wheel";
    auto& s = t.save();
    // Writing the store does not move the animator by itself: "aro" still reads 0 right after the
    // wheel call and becomes 0.3 once the mesh is in. The four values differ, so a parameter fed
    // from the wrong key would be noticed.
    s.SetPecaFloat(3, s.Peca.tamanhoAro, 0.3f);
    s.SetPecaFloat(3, s.Peca.talaRoda, 0.6f);
    s.SetPecaFloat(3, s.Peca.offSetRoda_Dianteira, 0.05f);
    s.SetPecaFloat(3, s.Peca.offSetRoda_Traseira, 0.07f);
    // Paint and metallic are set on the car's fields, not in the store. The finished wheel change
    // has to copy them to the materials of the skinned wheels, and the colour to the LOD wheels as
    // well.
    carro.rodas.corRoda = {0, 1, 0, 1};
    carro.rodas.corRoda_Metallic = 0.9f;

    // No frame runs between this call and the next two checks, so they see the car while the load
    // is still pending. The two frames after them let it complete.
    carro.MudarRodaCarro(2);
    EXPECT_EQ(Malha(carro), "malhas/rodas/aro01") << "the old wheels stay until the mesh arrives";
    EXPECT_FLOAT_EQ(Animador(carro, "aro"), 0);
    t.telefone.frames(2);

    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Malha(carro, i), "malhas/rodas/aro02");
    EXPECT_EQ(s.GetPeca(3, s.Peca.roda), 2);
    EXPECT_FLOAT_EQ(Animador(carro, "aro"), 0.3f);
    EXPECT_FLOAT_EQ(Animador(carro, "tala"), 0.6f);
    EXPECT_FLOAT_EQ(Animador(carro, "fora_frente"), 0.05f);
    EXPECT_FLOAT_EQ(Animador(carro, "fora_tras"), 0.07f);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(carro.rodas.skineedMeshRendererRodas[i]->materials[0].getColor("_CorRoda"), (Color{0, 1, 0, 1}));
        EXPECT_FLOAT_EQ(carro.rodas.skineedMeshRendererRodas[i]->materials[0].getFloat("_Metalico"), 0.9f);
        EXPECT_EQ(carro.rodas.meshRendererRodasLod[i]->materials[0].getColor("_CorRoda"), (Color{0, 1, 0, 1}));
    }
    // 1.05 is the table's scale for size 5, which is this model's own size.
    EXPECT_EQ(carro.rodas.FL->transform().localScale().x, 1.05f) << "the model's tyre size, applied again";
    EXPECT_TRUE(t.telefone.log().contains("CARREGADO MESH DA RODA COM SUCESSO"));
    EXPECT_TRUE(carro.OperationHandleRoda.isValid());
}

// GCC 12 at -O3 takes the text alternative of the argument list's values, built in a
// loop, for uninitialised (a false positive in the variant's inlined copy).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
TEST(CarroRodas, AWheelModelOutsideTheCatalogueKeepsTheWheels) {
    TelefoneCaixas t;
    Carro& carro = t.carroMenu();
    // Model 2 loads in the test above and 3 is refused here, so 3 is the first index past the
    // list; -1 and 1000 cover the other side and a far value.
    for (I roda : {3, -1, 1000}) {
        ASSERT_TRUE(Chamar(carro, "MudarRodaCarroNetwork", {roda, I{3}}));
        // Checked before any frame runs: the refusal must come before a load is requested. The two
        // frames that follow are the same wait in which a valid wheel arrives, so an unwanted mesh
        // would have had time to show.
        EXPECT_EQ(t.telefone.assets().pendingLoads(), 0u) << roda;
        t.telefone.frames(2);
        EXPECT_EQ(Malha(carro), "malhas/rodas/aro01") << roda;
    }
    EXPECT_TRUE(t.telefone.log().contains("wheel model 1000 is not in its list"));
}
#pragma GCC diagnostic pop

// Phone 1 tuned car 3's rim, width and offsets; phone 0 owns a car 3.
struct RodasNaSala : ::testing::Test {
    Sala sala{2, "sala", garagem_test::CatalogoComCaixas()};
    Carro* dono = nullptr;

    void SetUp() override {
        {
            // Phone 1's own car is the singleton its store keys are built from.
            sala.criarCarro(sala.telefone(1), 200);
            engine::World::Scope scope(sala.telefone(1).mundo());
            auto& s = sala.telefone(1).save();
            s.SetPecaFloat(3, s.Peca.tamanhoAro, 0.4f);
            s.SetPecaFloat(3, s.Peca.talaRoda, 0.2f);
            s.SetPecaFloat(3, s.Peca.offSetRoda_Dianteira, 0.03f);
            s.SetPecaFloat(3, s.Peca.offSetRoda_Traseira, 0.04f);
        }
        dono = &sala.criarCarro(sala.telefone(0), 3);
        // Gives the owner's car time to appear on phone 1 and finish its loads; copia()
        // dereferences its result unchecked and relies on this wait.
        sala.segundos(0.5);
    }
    Carro& copia() { return *sala.copia(sala.telefone(1), *dono); }
};

TEST_F(RodasNaSala, AnOwnersWheelChangeLoadsOnEveryPhoneAndSendsPaintAndSizeOnceMore) {
    // The counts are taken before the change. Finding the same counts afterwards, with new values
    // at the back, shows that the later paint and size calls replaced the buffered ones instead of
    // piling up.
    const auto cores = sala.argumentosNoBuffer("MudarCorRodaNetwork").size();
    const auto tamanhos = sala.argumentosNoBuffer("MudarTamanhoRodaNetwork").size();
    {
        engine::World::Scope scope(sala.telefone(0).mundo());
        // The colour travels as a three-part vector. The copy turns {0, 0, 1} into the opaque
        // colour {0, 0, 1, 1} checked at the end.
        dono->rodas.vectorCorRoda = {0, 0, 1};
        dono->MudarRodaCarro(2);
    }
    sala.frames(4);
    EXPECT_EQ(Malha(*dono), "malhas/rodas/aro02");
    EXPECT_EQ(Malha(copia()), "malhas/rodas/aro02");
    EXPECT_EQ(sala.argumentosNoBuffer("MudarRodaCarroNetwork").back(), (std::vector<net::NetValue>{I{2}, I{3}}));
    // The room keeps the latest of each, now the ones sent after the new wheels.
    ASSERT_EQ(sala.argumentosNoBuffer("MudarCorRodaNetwork").size(), cores);
    ASSERT_EQ(sala.argumentosNoBuffer("MudarTamanhoRodaNetwork").size(), tamanhos);
    EXPECT_EQ(sala.argumentosNoBuffer("MudarCorRodaNetwork").back().at(0), net::NetValue(Vector3{0, 0, 1}));
    EXPECT_EQ(sala.argumentosNoBuffer("MudarTamanhoRodaNetwork").back(), (std::vector<net::NetValue>{I{5}}));
    EXPECT_EQ(copia().rodas.skineedMeshRendererRodas[0]->materials[0].getColor("_CorRoda"), (Color{0, 0, 1, 1}));
}

TEST_F(RodasNaSala, EachCopyShowsItsOwnPhonesRimWidthAndOffsets) {
    EXPECT_FLOAT_EQ(Animador(copia(), "aro"), 0.4f);
    EXPECT_FLOAT_EQ(Animador(copia(), "tala"), 0.2f);
    EXPECT_FLOAT_EQ(Animador(copia(), "fora_frente"), 0.03f);
    EXPECT_FLOAT_EQ(Animador(copia(), "fora_tras"), 0.04f);
    EXPECT_FLOAT_EQ(Animador(*dono, "aro"), 0) << "the owner's phone stored no rim";
    EXPECT_FLOAT_EQ(Animador(*dono, "fora_frente"), 0.1f) << "the model's neutral offset";
}

TEST_F(RodasNaSala, RimWidthAndOffsetsActOnTheCarTheyAreCalledOnAndStoreNothing) {
    engine::World::Scope scope(sala.telefone(1).mundo());
    // The buffer size alone would miss a call sent just to the phones present, as the LED colour
    // cycle is. The last check therefore also reads the owner's animator, which must still show 0.
    const auto enviadas = sala.room()->buffer.size();
    copia().TamanhoAro(0.9f);
    copia().TalaRoda(0.8f);
    copia().PosicaoRodaCarroFrente(0.7f);
    copia().PosicaoRodaCarroTras(0.6f);
    EXPECT_FLOAT_EQ(Animador(copia(), "aro"), 0.9f);
    EXPECT_FLOAT_EQ(Animador(copia(), "tala"), 0.8f);
    EXPECT_FLOAT_EQ(Animador(copia(), "fora_frente"), 0.7f);
    EXPECT_FLOAT_EQ(Animador(copia(), "fora_tras"), 0.6f);
    auto& s = sala.telefone(1).save();
    EXPECT_FLOAT_EQ(s.GetPecaFloat(3, s.Peca.tamanhoAro), 0.4f);
    sala.frames(2);
    EXPECT_EQ(sala.room()->buffer.size(), enviadas);
    EXPECT_FLOAT_EQ(Animador(*dono, "aro"), 0);
}

}  // namespace
