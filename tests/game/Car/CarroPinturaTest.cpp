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

// Returns a reference into the car, so a value read after later frames shows what the car shows
// then. The defaults pick the first material of the first renderer; the dirt test also walks
// material 1, and the glass test reads its colour there.
const engine::Material& Pintura(const Carro& c, std::size_t renderer = 0, std::size_t material = 0) {
    return c.carro.skinnedMeshRendererCarro[renderer]->materials[material];
}

// An absent object counts as hidden, so a skin without an extra object can be compared with false
// like the others.
bool Visivel(const game::Objeto& item) { return item && item->activeSelf(); }

// GCC 12 at -O3 takes the text alternative of the argument list's values, built in a
// loop, for uninitialised (a false positive in the variant's inlined copy).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
TEST(CarroPintura, EachSkinShowsItsOwnExtraObjectAndEmergencyRole) {
    TelefoneCompleto t;
    Carro& carro = t.carroMenu();
    const game::CarroSkin& s = carro.carroSkin;
    // The expected state after one skin is put on: which extra objects are visible, then which
    // emergency role is active.
    struct Caso {
        int skin;
        bool item2, item3, item5;
        bool policia, ambulancia;
    };
    // The complete model has police skins 2 and 3 and an ambulance skin 5, no object for skins 1 and 4.
    const Caso casos[] = {{2, true, false, false, true, false},  {3, false, true, false, true, false},
                          {5, false, false, true, false, true},  {1, false, false, false, false, false},
                          {4, false, false, false, false, false}, {0, false, false, false, false, false}};
    // One car goes through the cases without a reset, so each case also proves that the skin
    // before it was cleared away. Going from 2 to 3 must hide skin 2's object, and going from 5 to
    // 1 must end the ambulance role. Skin 0 comes last, to show the paint returning after skins
    // have covered it.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.skin);
        // The vector is the paint colour, here blue, and the third argument is the 0.5 expected
        // below in _Metalico. I{...} fixes the skin number as a 32-bit integer, because a call is
        // refused when an argument has another type.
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
                // The skin number indexes skinsTextura directly, with no offset: skin 2 must show
                // entry 2. Number 0 means no skin and is handled in the branch above.
                EXPECT_EQ(skin->reference, carro.carroSkin.skinsTextura[static_cast<std::size_t>(caso.skin)]);
                EXPECT_EQ(Pintura(carro, r).getColor("_CorVeiculo"), Color::white()) << "a skin shows unpainted";
            }
            EXPECT_FLOAT_EQ(Pintura(carro, r).getFloat("_Metalico"), 0.5f);
        }
    }
    // After six changes of skin no load handle may still be valid, and the asset store must have
    // counted no faulty release on the way.
    EXPECT_FALSE(carro.OperationHandleSkin.isValid());
    EXPECT_EQ(t.telefone.assets().releaseErrors(), 0);
}
#pragma GCC diagnostic pop

// Phone 0 owns a car 3; phone 1 holds its copy.
struct SujeiraNaSala : ::testing::Test {
    Sala sala{2, "sala", garagem_test::CatalogoComCaixas()};
    Carro* dono = nullptr;

    void SetUp() override {
        // Half a second of room time follows the creation, so that phone 1 has built its copy
        // before a test body asks for it.
        dono = &sala.criarCarro(sala.telefone(0), 3);
        sala.segundos(0.5);
    }
    // Looks the copy up on every use and dereferences it unchecked, so it may only be called once
    // SetUp has run.
    Carro& copia() { return *sala.copia(sala.telefone(1), *dono); }
};

// Runs of dirt steps from the model's clean start: what the copy and
// the owner show, and what the room keeps. The level travels once it has moved by
// a hundredth or reached an end, never beyond the end by more than a step.
TEST(SujeiraEnviada, TheLevelTravelsOnceItHasMovedByAHundredthOrReachedAnEnd) {
    struct Caso {
        const char* oque;
        int sujar, limpar;
        float minimo, maximo;  // what every phone's materials show
        float nivel;           // the level the copy keeps
        std::size_t sujas, limpas;
    };
    // Ten steps give 0.01, so one step is 0.001. With 25 steps the level is sent at 0.01 and 0.02,
    // and the last five steps stay unsent, which is why even the owner's materials show 0.02 and
    // not 0.025. In the cleaning case 20 steps up reach 0.02, ten steps down send 0.01, and the
    // other five send nothing.
    const Caso casos[] = {
        {"nine steps send nothing", 9, 0, 0, 0, 0, 0, 0},
        {"ten steps send the level", 10, 0, 0.0099f, 0.0101f, 0.01f, 1, 0},
        {"the room keeps the latest level only", 25, 0, 0.0199f, 0.0201f, 0.02f, 1, 0},
        {"full dirt is reached and held", 1200, 0, 1, 1.001f, 1, 1, 0},
        {"cleaning travels the same way", 20, 15, 0.0099f, 0.0101f, 0.01f, 1, 1},
        {"clean is reached and held", 10, 30, -0.001f, 0, 0, 1, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.oque);
        // A new room for each case, so the dirt level and the buffered calls both start from
        // nothing.
        Sala sala{2, "sala", garagem_test::CatalogoComCaixas()};
        Carro& dono = sala.criarCarro(sala.telefone(0), 3);
        sala.segundos(0.5);
        // Takes a pointer to member so that the same loop can drive dirtying and cleaning.
        auto passos = [&](int n, void (Carro::*passo)()) {
            for (int i = 0; i < n; ++i) {
                {
                    // Makes phone 0 the current world for this one step. The scope closes before
                    // the frames below, which run the whole room.
                    engine::World::Scope scope(sala.telefone(0).mundo());
                    (dono.*passo)();
                }
                // The owner hears its own call before its next step, as in the game's frame.
                sala.frames(2);
            }
        };
        passos(caso.sujar, &Carro::SujarCarro);
        passos(caso.limpar, &Carro::LimparCarro);
        sala.frames(2);
        Carro& copia = *sala.copia(sala.telefone(1), dono);
        for (Carro* c : {&dono, &copia}) {
            for (std::size_t r = 0; r < 3; ++r)
                for (std::size_t m = 0; m < 2; ++m) {
                    // Bounds instead of equality, because the level is a sum of many small float
                    // steps and may pass an end by one of them: up to 1.001 when full, down to
                    // -0.001 when clean.
                    EXPECT_GE(Pintura(*c, r, m).getFloat("_Sujar"), caso.minimo);
                    EXPECT_LE(Pintura(*c, r, m).getFloat("_Sujar"), caso.maximo);
                }
            EXPECT_EQ(c->rodas.meshRendererRodasLod[3]->materials[0].getFloat("_Sujar"),
                      Pintura(*c).getFloat("_Sujar"));
        }
        // The level kept by the copy is held to the end more tightly than the materials: after
        // 1200 steps it must be 1 within 0.0001, where a material may show 1.001.
        EXPECT_NEAR(copia.carro.valorsujeira, caso.nivel, 1e-4);

        // Counts buffered calls by name. The 1200 steps send many levels but leave one entry,
        // while dirtying and cleaning have an entry each, so a car that was dirtied and then
        // cleaned leaves two.
        EXPECT_EQ(sala.argumentosNoBuffer("SujarCarroNetwork").size(), caso.sujas);
        EXPECT_EQ(sala.argumentosNoBuffer("LimparCarroNetwork").size(), caso.limpas);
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
    // The earlier scope ended with its block, so phone 1 has to be made current again before its
    // copy is called.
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
        // The strength is stored before the component exists, so that it finds 0.3 for model 3
        // when it starts during the frames below.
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

    // Gives the owner black glass at the stored strength. The slider should then change the alpha
    // alone, from 0.3 to 0.8, and leave the colour black.
    dono.carro.corVidro = {0, 0, 0, 0.3f};
    dono.carro.vectorCorVidro = {0, 0, 0};
    slider->setValue(0.8f);
    sala.frames(2);
    for (Carro* c : {&dono, sala.copia(sala.telefone(1), dono)})
        for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(Pintura(*c, r, 1).color(), (Color{0, 0, 0, 0.8f}));
    auto& s = sala.telefone(0).save();
    // Moving the slider also writes to the owner's store, both as the separate strength and as the
    // alpha of the stored glass colour. The two must agree.
    EXPECT_FLOAT_EQ(s.GetAlfaVidro(3), 0.8f);
    EXPECT_EQ(s.GetCor(3, s.CoresPeca.vidro), (Color{0, 0, 0, 0.8f}));
    EXPECT_FLOAT_EQ(intensidade.valor, 0.8f);
}

}  // namespace
