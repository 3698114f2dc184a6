// Paint: skins and their extra objects, dirt, and the glass-strength slider.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CarroPartesFixture.h"
#include "CatalogoCaixas.h"
#include "support/Sala.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "game/Car/IntensidadeCorVidros.h"

namespace {

using engine::Color;
using engine::Vector3;
using game::Carro;
using garagem_test::Chamar;
using garagem_test::Sala;
using garagem_test::TelefoneCompleto;

using I = std::int32_t;

const engine::Material& Pintura(const Carro& c, std::size_t renderer = 0, std::size_t material = 0) {
    return c.carro.skinnedMeshRendererCarro[renderer]->materials[material];
}

bool Visivel(const game::Objeto& item) { return item && item->activeSelf(); }

// GCC 12 at -O3 takes the text alternative of the argument list's values, built in a
// loop, for uninitialised (a false positive in the variant's inlined copy).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
TEST(CarroPintura, EachSkinShowsItsOwnExtraObjectAndEmergencyRole) {
    TelefoneCompleto t;
    Carro& carro = t.carroMenu();
    const game::CarroSkin& s = carro.carroSkin;
    struct Caso {
        int skin;
        bool item2, item3, item5;
        bool policia, ambulancia;
    };
    // The complete model has police skins 2 and 3 and an ambulance skin 5, no object for skins 1 and 4.
    const Caso casos[] = {{2, true, false, false, true, false},  {3, false, true, false, true, false},
                          {5, false, false, true, false, true},  {1, false, false, false, false, false},
                          {4, false, false, false, false, false}, {0, false, false, false, false, false}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.skin);
        ASSERT_TRUE(Chamar(carro, "MudarCorCarroNetwork", {Vector3{0, 0, 1}, 1.0f, 0.5f, I{caso.skin}}));
        t.telefone.frames(2);
        EXPECT_EQ(Visivel(s.skin2Item), caso.item2);
        EXPECT_EQ(Visivel(s.skin3Item), caso.item3);
        EXPECT_EQ(Visivel(s.skin5Item), caso.item5);
        EXPECT_EQ(s.policiaAtiva, caso.policia);
        EXPECT_EQ(s.ambulanciaAtiva, caso.ambulancia);
        for (std::size_t r = 0; r < 3; ++r) {
            const auto skin = Pintura(carro, r).getTexture("_Skin");
            if (caso.skin == 0) {
                EXPECT_EQ(skin, nullptr);
                EXPECT_EQ(Pintura(carro, r).getColor("_CorVeiculo"), (Color{0, 0, 1, 1})) << "the paint is back";
            } else {
                ASSERT_NE(skin, nullptr);
                EXPECT_EQ(skin->reference, carro.carroSkin.skinsTextura[static_cast<std::size_t>(caso.skin)]);
                EXPECT_EQ(Pintura(carro, r).getColor("_CorVeiculo"), Color::white()) << "a skin shows unpainted";
            }
            EXPECT_FLOAT_EQ(Pintura(carro, r).getFloat("_Metalico"), 0.5f);
        }
    }
    EXPECT_FALSE(carro.OperationHandleSkin.isValid());
    EXPECT_EQ(t.telefone.assets().releaseErrors(), 0);
}
#pragma GCC diagnostic pop

// Phone 0 owns a car 3; phone 1 holds its copy.
struct SujeiraNaSala : ::testing::Test {
    Sala sala{2, "sala", garagem_test::CatalogoComCaixas()};
    Carro* dono = nullptr;

    void SetUp() override {
        dono = &sala.criarCarro(sala.telefone(0), 3);
        sala.segundos(0.5);
    }
    Carro& copia() { return *sala.copia(sala.telefone(1), *dono); }
};

TEST_F(SujeiraNaSala, DirtMovesInSmallStepsAndNeverEndsAStepOutsideZeroToOne) {
    struct Caso {
        float antes;
        bool sujar;
        float enviado;  // what the step carries and the materials show
        float depois;   // the level each copy keeps
    };
    const Caso casos[] = {{0.5f, true, 0.501f, 0.501f},      {0.9995f, true, 1.0005f, 1},
                          {1, true, 1.001f, 1},              {0.5f, false, 0.499f, 0.499f},
                          {0.0005f, false, -0.0005f, 0},     {0, false, -0.001f, 0}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.antes << (caso.sujar ? " dirtier" : " cleaner"));
        {
            engine::World::Scope scope(sala.telefone(0).mundo());
            dono->carro.valorsujeira = caso.antes;
            if (caso.sujar)
                dono->SujarCarro();
            else
                dono->LimparCarro();
        }
        sala.frames(2);
        for (Carro* c : {dono, &copia()}) {
            EXPECT_FLOAT_EQ(c->carro.valorsujeira, caso.depois);
            for (std::size_t r = 0; r < 3; ++r)
                for (std::size_t m = 0; m < 2; ++m) EXPECT_FLOAT_EQ(Pintura(*c, r, m).getFloat("_Sujar"), caso.enviado);
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_FLOAT_EQ(c->rodas.skineedMeshRendererRodas[i]->materials[0].getFloat("_Sujar"), caso.enviado);
                EXPECT_FLOAT_EQ(c->rodas.meshRendererRodasLod[i]->materials[0].getFloat("_Sujar"), caso.enviado);
            }
        }
    }
}

TEST_F(SujeiraNaSala, OnlyTheOwnerDirtiesItsCarAndALevelThatIsNotANumberIsDropped) {
    const auto enviadas = sala.room()->buffer.size();
    {
        engine::World::Scope scope(sala.telefone(1).mundo());
        copia().SujarCarro();
        copia().LimparCarro();
        EXPECT_FALSE(Chamar(copia(), "SujarCarroNetwork", {std::numeric_limits<float>::quiet_NaN()}));
        EXPECT_FALSE(Chamar(copia(), "LimparCarroNetwork", {std::numeric_limits<float>::infinity()}));
    }
    sala.frames(2);
    EXPECT_EQ(sala.room()->buffer.size(), enviadas);
    EXPECT_FLOAT_EQ(copia().carro.valorsujeira, 0);
    engine::World::Scope scope(sala.telefone(1).mundo());
    ASSERT_TRUE(Chamar(copia(), "SujarCarroNetwork", {0.25f}));
    EXPECT_FLOAT_EQ(copia().carro.valorsujeira, 0.25f) << "and the next good level still applies";
}

TEST(CarroVidros, TheStrengthSliderStartsFromTheStoreAndReachesEveryCopy) {
    Sala sala(2, "sala", garagem_test::CatalogoComCaixas());
    Carro& dono = sala.criarCarro(sala.telefone(0), 3);
    sala.segundos(0.5);
    engine::World& mundo = sala.telefone(0).mundo();
    engine::Slider* slider = nullptr;
    {
        engine::World::Scope scope(mundo);
        auto& s = sala.telefone(0).save();
        s.SetAlfaVidro(3, 0.3f);
        engine::GameObject& objeto = mundo.scenes().create("IntensidadeCorVidros");
        slider = &objeto.addComponent<engine::Slider>();
        objeto.addComponent<game::IntensidadeCorVidros>().slider = slider;
    }
    sala.frames(2);
    engine::World::Scope scope(mundo);
    game::IntensidadeCorVidros& intensidade = *game::IntensidadeCorVidros::Instance();
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    EXPECT_FLOAT_EQ(intensidade.valor, 0.3f);

    dono.carro.corVidro = {0, 0, 0, 0.3f};
    dono.carro.vectorCorVidro = {0, 0, 0};
    slider->setValue(0.8f);
    sala.frames(2);
    for (Carro* c : {&dono, sala.copia(sala.telefone(1), dono)})
        for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(Pintura(*c, r, 1).color(), (Color{0, 0, 0, 0.8f}));
    auto& s = sala.telefone(0).save();
    EXPECT_FLOAT_EQ(s.GetAlfaVidro(3), 0.8f);
    EXPECT_EQ(s.GetCor(3, s.CoresPeca.vidro), (Color{0, 0, 0, 0.8f}));
    EXPECT_FLOAT_EQ(intensidade.valor, 0.8f);
}

}  // namespace
