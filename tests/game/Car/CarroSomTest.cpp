// The sound system: boxes from their templates, their textures and LED kit, the
// colour cycle, the music muffled by the closed trunk, and the engine note.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CarroPartesFixture.h"
#include "CatalogoCaixas.h"
#include "support/Sala.h"
#include "engine/EngineSound.h"
#include "engine/GameObject.h"
#include "game/Car/MixerControllerSOM.h"

namespace {

using engine::Color;
using engine::Vector3;
using game::Carro;
using garagem_test::Chamar;
using garagem_test::Guardar;
using garagem_test::Sala;
using garagem_test::Telefone;
using garagem_test::TelefoneCaixas;

using I = std::int32_t;

const Color kVerde{0, 1, 0, 1};

// Both steps may be null: box 0 leaves no box renderer, and a slot has no texture until its load
// completes or when its number was refused. Either case reads as "none".
std::string Textura(const Carro& c, const char* slot) {
    const auto& caixa = c.sonsCarro.caixaDeSom;
    const auto textura = caixa ? caixa->materials[0].getTexture(slot) : nullptr;
    return textura ? textura->reference : "none";
}

// Needs a box with lights: after box 0 the LED renderer is null and this would dereference it.
Color Led(const Carro& c) { return c.sonsCarro.ledsSomMeshRender->materials[0].color(); }

std::string Nome(const game::Objeto& objeto) { return objeto ? objeto->name() : "none"; }

// A menu car 3 with the LED kit installed in green and chosen box textures.
struct CaixaNoMenu : ::testing::Test {
    TelefoneCaixas t;
    Carro* carro = nullptr;

    void SetUp() override {
        carro = &t.carroMenu();
        carro->sonsCarro.ledSomCarroInstalado = true;
        carro->ChangerColorLedsSom(kVerde);
        // The numbers are set on the fields and take effect when a box is installed. The three box
        // textures differ, so a texture put in the wrong slot shows; the cone has a list of its
        // own, hence its 1 does not clash with the box's 1.
        carro->sonsCarro.numTexturaCorCaixa = 1;
        carro->sonsCarro.numTexturaCorCorneta = 2;
        carro->sonsCarro.numTexturaCorTwister = 0;
        carro->sonsCarro.numTexturaAltoFalante = 1;
    }
};

TEST_F(CaixaNoMenu, ABoxAppearsAtItsMountingPointLitAtOnceAndTakesItsFourTextures) {
    // A copy of the reference, kept because the field is about to point to the new box. It tests
    // false once the old object has been destroyed.
    const game::Objeto semSom = carro->sonsCarro.caixaSomObj;
    ASSERT_EQ(Nome(semSom), "SemSom") << "Init installed the stored box, none";
    // No frame runs before the checks on position and light, so the box must be in place and lit
    // when the call returns. Its textures load asynchronously and are checked two frames later.
    carro->MudarSomPortaMala(2);
    const game::Sons& s = carro->sonsCarro;
    ASSERT_EQ(Nome(s.caixaSomObj), "CaixaTrio");
    EXPECT_EQ(s.caixaSomObj->transform().parent(), &s.sons->transform());
    EXPECT_EQ(s.caixaSomObj->transform().localPosition(), s.posSons[2]->transform().localPosition());
    // The mounting point of box 2 is not at the origin. Checking the number as well excludes the
    // case where box and mounting point are equal because neither was placed.
    EXPECT_EQ(s.caixaSomObj->transform().localPosition(), (Vector3{0, 0, -0.1f}));
    EXPECT_TRUE(s.ledsSomMeshRender->enabled());
    EXPECT_EQ(Led(*carro), kVerde);
    EXPECT_TRUE(s.LedSom_PointLight->enabled());
    EXPECT_EQ(s.LedSom_PointLight->color, kVerde);

    t.telefone.frames(2);
    EXPECT_FALSE(semSom) << "the previous box is gone";
    EXPECT_EQ(Textura(*carro, "_CorCaixa"), "texturas/caixa/1");
    EXPECT_EQ(Textura(*carro, "_CorCorneta"), "texturas/caixa/2");
    EXPECT_EQ(Textura(*carro, "_CorTwister"), "texturas/caixa/0");
    EXPECT_EQ(Textura(*carro, "_AltoFalante"), "texturas/cone/1");
    auto& save = t.save();
    EXPECT_EQ(save.GetPeca(3, save.Peca.somPortaMala), 2);
    EXPECT_EQ(save.GetTexturaSom(3, save.CoresSom.corCorneta), 2);
    EXPECT_EQ(save.GetTexturaSom(3, save.CoresSom.AltoFalante), 1);
}

TEST_F(CaixaNoMenu, BoxZeroRemovesTheSystemLightsNothingAndLoadsNothing) {
    // Stored as on beforehand, so that the last check can show that taking the box away does not
    // clear the LED kit.
    t.save().SetPecaBoll(3, t.save().Peca.ledSom, true);
    carro->MudarSomPortaMala(2);
    t.telefone.frames(2);
    const game::Objeto caixa = carro->sonsCarro.caixaSomObj;

    carro->MudarSomPortaMala(0);
    EXPECT_EQ(t.telefone.assets().pendingLoads(), 0u);
    // Box 0 is an object too, named "SemSom", so the box reference is not null. It brings no box
    // renderer, LED renderer or light, and the three pointers must be cleared rather than left on
    // the old box.
    EXPECT_EQ(Nome(carro->sonsCarro.caixaSomObj), "SemSom");
    EXPECT_EQ(carro->sonsCarro.caixaDeSom, nullptr);
    EXPECT_EQ(carro->sonsCarro.ledsSomMeshRender, nullptr);
    EXPECT_EQ(carro->sonsCarro.LedSom_PointLight, nullptr);
    t.telefone.frames();
    EXPECT_FALSE(caixa);
    EXPECT_TRUE(carro->sonsCarro.ledSomCarroInstalado);
    EXPECT_TRUE(t.save().GetPecaBool(3, t.save().Peca.ledSom)) << "the kit stays as stored";
}

TEST_F(CaixaNoMenu, TheColourCycleRunsThereAndBackEveryFourSecondsOnEverySecondFrame) {
    carro->MudarSomPortaMala(2);
    // Black to white makes the red channel equal to the position in the gradient, so the test can
    // read the cycle straight from the colour.
    carro->sonsCarro.gradientRGBledSom = engine::Gradient({{0, Color::black()}, {1, Color::white()}});
    carro->sonsCarro.rgbLedSom = true;
    engine::World& mundo = t.telefone.mundo();
    // To the first cycled frame at or after `segundos`.
    auto ate = [&](double segundos) {
        while (mundo.clock().time() + 1e-9 < segundos || mundo.clock().frameCount() % 2 != 0) mundo.tick();
    };
    struct Ponto {
        double segundos;
        float posicao;
    };
    // A triangle over four seconds of world time: 0 at 4 s, 0.5 at 5 s, 1 at 6 s, 0.5 at 7 s and 0
    // again at 8 s. The position follows the world clock, not the moment the cycle was switched
    // on.
    for (const Ponto& p : {Ponto{4, 0}, Ponto{5, 0.5f}, Ponto{6, 1}, Ponto{7, 0.5f}, Ponto{8, 0}, Ponto{9, 0.5f}}) {
        ate(p.segundos);
        // The position moves by 0.5 per second, so 0.02 allows 0.04 s of delay while waiting for
        // an even frame.
        EXPECT_NEAR(Led(*carro).r, p.posicao, 0.02f) << p.segundos << " s";
    }
    // ate() stopped on an even frame, so the next tick is an odd one. The cycle is halfway along
    // its slope here, where a write would change the colour.
    const Color antes = Led(*carro);
    mundo.tick();
    EXPECT_EQ(Led(*carro), antes) << "odd frames leave the material alone";

    carro->LedSomCarro(false);
    EXPECT_FALSE(carro->sonsCarro.rgbLedSom) << "switching the LEDs off ends the cycle";
    t.telefone.segundos(1);
    EXPECT_EQ(Led(*carro), Color::black());
}

TEST(CarroSom, ATextureNumberOutsideItsListLoadsNothingForThatPartOnly) {
    Sala sala(2, "sala", garagem_test::CatalogoComCaixas());
    Carro& dono = sala.criarCarro(sala.telefone(0), 3);
    sala.segundos(0.5);
    engine::World::Scope scope(sala.telefone(1).mundo());
    Carro& copia = *sala.copia(sala.telefone(1), dono);
    // As the owner's box call leaves a copy: a fresh box waiting for its textures.
    ASSERT_TRUE(Chamar(copia, "MudarSomPortaMalaNetwork", {I{1}, false, Vector3{1, 0, 0}}));
    // The arguments go to box, horn, twister and cone in that order. 40 and -3 are refused while 2
    // and 1 beside them still load, which shows that each part is checked on its own.
    ASSERT_TRUE(Chamar(copia, "MudarTexturaSomCarroNetwork", {I{40}, I{2}, I{-3}, I{1}}));
    sala.frames(2);
    EXPECT_EQ(Textura(copia, "_CorCaixa"), "none");
    EXPECT_EQ(Textura(copia, "_CorCorneta"), "texturas/caixa/2");
    EXPECT_EQ(Textura(copia, "_CorTwister"), "none");
    EXPECT_EQ(Textura(copia, "_AltoFalante"), "texturas/cone/1");
    EXPECT_TRUE(sala.telefone(1).log().contains("_CorCaixa 40 is not in its list"));
}

TEST(CarroSom, TheColourCycleReachesThePhonesPresentOnlyAndALateJoinerSeesTheStoredColour) {
    Sala sala(2, "sala", garagem_test::CatalogoComCaixas());
    Guardar(sala.telefone(0), 3, [](game::SaveController& s) {
        s.SetPeca(3, s.Peca.somPortaMala, 1);
        s.SetPecaBoll(3, s.Peca.ledSom, true);
        s.SetCor(3, s.CoresPeca.ledSom, kVerde);
    });
    Carro& dono = sala.criarCarro(sala.telefone(0), 3);
    sala.segundos(0.5);
    {
        engine::World::Scope scope(sala.telefone(0).mundo());
        // LedRGBOnOff toggles: this call starts the cycle and the same call further down stops it.
        dono.LedRGBOnOff();
    }
    sala.segundos(1);
    Carro& presente = *sala.copia(sala.telefone(1), dono);
    EXPECT_TRUE(presente.sonsCarro.rgbLedSom);
    EXPECT_NE(Led(presente), kVerde) << "cycling";
    // The call is not kept in the room's buffer, so a phone that joins later never receives it and
    // shows the stored green.
    EXPECT_TRUE(sala.argumentosNoBuffer("LedRGBOnOFFNetwork").empty());

    Telefone& tarde = sala.entrar();
    sala.segundos(0.5);
    Carro& atrasado = *sala.copia(tarde, dono);
    EXPECT_FALSE(atrasado.sonsCarro.rgbLedSom);
    EXPECT_EQ(Led(atrasado), kVerde);

    {
        engine::World::Scope scope(sala.telefone(0).mundo());
        dono.LedRGBOnOff();
    }
    sala.frames(2);
    // Taken two frames after the stop call, once it has reached this phone. The test requires that
    // the colour no longer moves, whichever colour the cycle stopped on.
    const Color parada = Led(presente);
    sala.segundos(1);
    EXPECT_FALSE(presente.sonsCarro.rgbLedSom);
    EXPECT_EQ(Led(presente), parada) << "the cycle stopped";
}

TEST(CarroSom, TheClosedTrunkMufflesTheMusicOnModelsWhoseTrunkDoesFromAnOpeningOf01Up) {
    struct Passo {
        float abertura;
        bool abafaModelo3;  // model 2's trunk never muffles
    };
    // 0.1 itself already counts as open and 0.09 as closed. The steps go up and down again, so the
    // filter has to switch back on after it was off.
    const Passo passos[] = {{0.05f, true}, {0.1f, false}, {0.5f, false}, {0.09f, true}, {0, true}};
    for (int idCarro : {3, 2}) {
        SCOPED_TRACE(idCarro);
        Sala sala(2, "sala", garagem_test::CatalogoComCaixas());
        Carro& dono = sala.criarCarro(sala.telefone(0), idCarro);
        sala.segundos(0.5);
        auto abafado = [&](std::size_t telefone) {
            // The mixer singleton belongs to the world in scope, so the phone's world has to be
            // entered before asking for it.
            engine::World::Scope scope(sala.telefone(telefone).mundo());
            const auto& filtros = game::MixerControllerSOM::Instance()->audioLowPassFilters;
            const bool primeiro = filtros[0]->enabled();
            for (const auto& f : filtros) EXPECT_EQ(f->enabled(), primeiro) << "the three sources go together";
            return primeiro;
        };
        EXPECT_EQ(abafado(0), idCarro == 3) << "the own car muffles when it starts";
        for (const Passo& passo : passos) {
            {
                engine::World::Scope scope(sala.telefone(0).mundo());
                dono.AbrirPortaMala(passo.abertura);
            }
            sala.frames(2);
            EXPECT_EQ(abafado(0), idCarro == 3 && passo.abafaModelo3) << passo.abertura;
            EXPECT_FALSE(abafado(1)) << "another player's car leaves this phone's music alone";
        }
    }
}

struct RoncoNoMenu : ::testing::Test {
    TelefoneCaixas t;
    Carro* carro = nullptr;

    void SetUp() override { carro = &t.carroMenu(); }
    bool Turbo() const { return carro->ronco.roncoObj->transform().child(0).gameObject().activeSelf(); }
    // Returns nullptr when the note has no source of that kind. The tests dereference the result
    // directly, so they rely on the note carrying both the vehicle and the slider source.
    const engine::RevolutionSource* Fonte(engine::RevolutionSource::Kind kind) const {
        for (auto* f : carro->ronco.roncoObj->getComponents<engine::RevolutionSource>())
            if (f->kind() == kind) return f;
        return nullptr;
    }
};

TEST_F(RoncoNoMenu, ANoteComesFromItsTemplateUnderTheHolderWithTheTurboThisPhoneStored) {
    const game::Objeto anterior = carro->ronco.roncoObj;
    ASSERT_EQ(Nome(anterior), "boxer") << "the model's default note";
    EXPECT_EQ(anterior->transform().parent(), &carro->ronco.roncos->transform());
    EXPECT_FALSE(Turbo());

    // The turbo is written to the store alone, with no call on the car. The note built by
    // MudarRonco has to look it up there.
    t.save().SetPecaBoll(3, t.save().Peca.turbo, true);
    carro->MudarRonco(0);
    t.telefone.frames();
    EXPECT_FALSE(anterior);
    EXPECT_EQ(Nome(carro->ronco.roncoObj), "v8");
    EXPECT_TRUE(Turbo());
    EXPECT_EQ(carro->ronco.roncoObj->getComponent<engine::EngineSound>()->clip, "roncos/v8");
    EXPECT_TRUE(Fonte(engine::RevolutionSource::Kind::Vehicle)->enabled());
    EXPECT_FALSE(Fonte(engine::RevolutionSource::Kind::Slider)->enabled());

    // Notes 0, 1 and 2 exist on this model, so 3 is the first index past the list. The note there
    // must not be destroyed before the index has been checked.
    ASSERT_TRUE(Chamar(*carro, "MudarRoncoNetwork", {I{3}, false}));
    t.telefone.frames();
    EXPECT_EQ(Nome(carro->ronco.roncoObj), "v8") << "a note outside the list keeps the one there";
}

TEST_F(RoncoNoMenu, InTheWorkshopTheNoteFollowsTheSliderAndTheEngineRuns) {
    // Set before the call, because building the note is when the vehicle or the slider source is
    // chosen; no frame runs before the checks.
    carro->carro.carroDentroOficina = true;
    carro->MudarRonco(1);
    EXPECT_FALSE(Fonte(engine::RevolutionSource::Kind::Vehicle)->enabled());
    EXPECT_TRUE(Fonte(engine::RevolutionSource::Kind::Slider)->enabled());
    EXPECT_TRUE(carro->carro.controladorVeiculo->engineRunning);
}

TEST(CarroRonco, EachPhonePlaysTheTurboItStoredForTheModel) {
    Sala sala(2, "sala", garagem_test::CatalogoComCaixas());
    // Phone 0 alone stores the turbo. Its call carries true, so the copy's field and the copy's
    // sound are expected to disagree on phone 1.
    Guardar(sala.telefone(0), 3, [](game::SaveController& s) { s.SetPecaBoll(3, s.Peca.turbo, true); });
    Carro& dono = sala.criarCarro(sala.telefone(0), 3);
    sala.segundos(0.5);
    Carro& copia = *sala.copia(sala.telefone(1), dono);
    EXPECT_EQ(sala.argumentosNoBuffer("MudarRoncoNetwork").back(), (std::vector<net::NetValue>{I{2}, true}));
    EXPECT_TRUE(dono.ronco.roncoObj->transform().child(0).gameObject().activeSelf());
    EXPECT_EQ(Nome(copia.ronco.roncoObj), "boxer");
    EXPECT_TRUE(copia.ronco.turbo) << "the flag that came with the call";
    EXPECT_FALSE(copia.ronco.roncoObj->transform().child(0).gameObject().activeSelf())
        << "but the sound follows this phone's store";
}

}  // namespace
