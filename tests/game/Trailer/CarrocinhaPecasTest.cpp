// The trailer's customisation: every pick survives a restart of the real store, the
// "no sound system" box, the LED kit and its colour cycle.

#include <gtest/gtest.h>

#include <memory>

#include "engine/World.h"
#include "game/Persistence/SaveController.h"
#include "game/Workshop/ColorPicker.h"
#include "game/Workshop/OficinaCarretinha.h"
#include "platform/SqliteKeyValueStore.h"
#include "support/Telefone.h"
#include "support/TempFolder.h"
#include "CarretinhaFixture.h"

namespace {

using engine::Color;
using garagem_test::Carretinha;
using garagem_test::CriarCarretinha;
using garagem_test::Telefone;

// The two colours differ from each other and from black, so a colour that is lost, or that lands
// on the other part, fails its comparison.
constexpr Color kCorRoda{0.1f, 0.6f, 0.3f, 1};
constexpr Color kCorLed{0, 0, 1, 1};

// Builds a picker bound to one target: the two colour flags are opposites, so a colour chosen on
// it goes to the wheels or to the LEDs and not to both. The picker belongs to the scene of the
// given world, so the reference is good only as long as that world is.
game::ColorPicker& Painel(engine::World& mundo, bool roda) {
    engine::World::Scope scope(mundo);
    auto& p = mundo.scenes()
                  .create(roda ? "PainelCorRodaCarretinha" : "PainelCorLedCarretinha")
                  .addComponent<game::ColorPicker>();
    p.carretinha = true;
    p.corRodaCarretinha = roda;
    p.corLedSomCarretinha = !roda;
    return p;
}

TEST(CarrocinhaPecas, EveryTrailerPickSurvivesARestartOfTheStore) {
    garagem_test::TempFolder pasta;
    // Each call opens the same prefs.db again, so the second phone can know a pick only if the
    // first one got it into the file.
    auto abrir = [&] { return std::make_unique<platform::SqliteKeyValueStore>(pasta.path() / "prefs.db"); };
    {
        // The inner block ends the first phone before the file is opened again. The scope is
        // declared after the phone, so it is closed before the world it refers to goes.
        Telefone telefone(abrir());
        Carretinha t = CriarCarretinha(telefone.mundo());
        engine::World::Scope scope(telefone.mundo());
        auto& oficina = telefone.mundo().scenes().create("OficinaCarretinha").addComponent<game::OficinaCarretinha>();
        // TamanhoAroCarretinha takes no argument: the rim size comes from this slider, which has
        // to be wired to the workshop and set to 0.7 before the call.
        auto& aro = telefone.mundo().scenes().create("Aro").addComponent<engine::Slider>();
        oficina.aroTamanhoCarro = aro;
        game::ColorPicker& roda = Painel(telefone.mundo(), true);
        game::ColorPicker& led = Painel(telefone.mundo(), false);
        // Let the trailer, the workshop and the panels start before the first pick.
        telefone.frames(2);

        oficina.MudarRoda(2);
        aro.setValue(0.7f);
        oficina.TamanhoAroCarretinha();
        oficina.MudarMetalicRoda(0.9f);
        oficina.MudarSmoothnes(0.2f);
        oficina.MudarSom(2);
        oficina.InstalarLedSom(true);
        // Four different numbers, so a texture stored under another material's name shows up: 7, 8
        // and 9 must come back as som/7 to som/9, and 3 as cone/3, from a different set.
        t.c->MudarTexturaSomCarretinha(7, "CorCaixa");
        t.c->MudarTexturaSomCarretinha(8, "CorCorneta");
        t.c->MudarTexturaSomCarretinha(9, "CorTwister");
        t.c->MudarTexturaSomCarretinha(3, "AltoFalante");
        roda.CurrentColor(kCorRoda);
        led.CurrentColor(kCorLed);
        game::SaveController& s = telefone.save();
        // Written straight to the save rather than through the workshop, so for this value only
        // the trip through the store is checked.
        s.SetPecaCarretinha(1, s.PecaCarretinha.tamanhoRoda, 5);
    }

    // Nothing is picked on this second phone. Whatever the checks below find on the trailer was
    // read back from the store when it started.
    Telefone telefone(abrir());
    Carretinha t = CriarCarretinha(telefone.mundo());
    telefone.frames(2);
    engine::World::Scope scope(telefone.mundo());
    const game::Carrocinha& c = *t.c;

    EXPECT_EQ(c.rodaSelecionada, 2);
    // Exactly one model may show on each side: with wheel 2 stored, child 2 is active and its
    // siblings are hidden, left and right alike.
    for (int lado = 0; lado < 2; ++lado)
        for (int i = 0; i < garagem_test::kModelosRoda; ++i)
            EXPECT_EQ(t.modelos(lado).child(static_cast<std::size_t>(i)).gameObject().activeSelf(), i == 2);
    const engine::Material* pintura = t.material(*c.skineedMeshRendererRodas[1], game::Carrocinha::kMaterialCorRoda);
    ASSERT_NE(pintura, nullptr);
    EXPECT_EQ(pintura->color(), kCorRoda);
    EXPECT_FLOAT_EQ(pintura->getFloat("_Metallic"), 0.9f);
    EXPECT_FLOAT_EQ(pintura->getFloat("_Glossiness"), 0.2f);
    EXPECT_FLOAT_EQ(c.flAnimator->getFloat("aro"), 0.7f);
    EXPECT_FLOAT_EQ(c.frAnimator->getFloat("aro"), 0.7f);

    EXPECT_EQ(c.somSelecionado, 2);
    EXPECT_TRUE(t.caixa(2).activeSelf());
    EXPECT_FALSE(t.caixa(1).activeSelf());
    // The suffix belongs to the renderer's own copy of a material, so the pick made for "CorCaixa"
    // is looked up here as "CorCaixa (Instance)".
    struct Textura {
        const char* material;
        const char* referencia;
    } texturas[] = {{"CorCaixa (Instance)", "som/7"},
                    {"CorCorneta (Instance)", "som/8"},
                    {"CorTwister (Instance)", "som/9"},
                    {"AltoFalante (Instance)", "cone/3"}};
    for (const Textura& x : texturas) {
        const engine::Material* m = t.material(t.pecas(2), x.material);
        // ASSERT leaves the test at once, which keeps the lines below from reading through a null
        // material or texture.
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->mainTexture(), nullptr) << x.material;
        EXPECT_EQ(m->mainTexture()->reference, x.referencia) << x.material;
    }

    // The kit has three traces that must agree: the flag, the strip's renderer and the point
    // light, the last two both lit in the stored blue.
    EXPECT_TRUE(c.ledSomCarretinhaInstalado);
    EXPECT_TRUE(t.fita(2).enabled());
    EXPECT_EQ(t.fita(2).material(0).color(), kCorLed);
    EXPECT_TRUE(t.luz(2).enabled());
    EXPECT_EQ(t.luz(2).color, kCorLed);
    EXPECT_EQ(telefone.save().GetPecaCarretinha(1, telefone.save().PecaCarretinha.tamanhoRoda), 5);
}

TEST(CarrocinhaPecas, NoSoundSystemHidesEveryBoxButKeepsTheFirstBoxsLeds) {
    for (bool kit : {true, false}) {
        SCOPED_TRACE(kit ? "LED kit fitted" : "no LED kit");
        Telefone telefone;
        {
            // The save is filled before the trailer exists, so it starts with box 3. References to
            // box 1 further down can then only come from the change to 0.
            game::SaveController& s = telefone.save();
            s.SetPecaCarretinha(1, s.PecaCarretinha.som, 3);
            s.SetPecaCarretinhaBoll(1, s.PecaCarretinha.ledSom, kit);
            s.SetCorCarretinha(1, s.CoresPecaCarretinha.ledSom, kCorLed);
        }
        Carretinha t = CriarCarretinha(telefone.mundo());
        telefone.frames(2);
        engine::World::Scope scope(telefone.mundo());
        t.c->MudarSomCarretinha(0);

        // Entry 0 stands for "no sound system" and is itself an object that is shown, which is why
        // the loop over the hidden boxes begins at 1.
        EXPECT_TRUE(t.caixa(0).activeSelf());
        for (int i = 1; i <= garagem_test::kCaixas; ++i) EXPECT_FALSE(t.caixa(i).activeSelf()) << i;
        // With nothing selected the three references still point at box 1, not at entry 0 and not
        // at box 3, which was fitted before.
        EXPECT_EQ(t.c->ledsSomMeshRender.get(), &t.fita(1));
        EXPECT_EQ(t.c->LedSom_PointLight.get(), &t.luz(1));
        EXPECT_EQ(t.c->caixaDeSomCarretinha.get(), &t.pecas(1));
        // The stored blue alone lights nothing. With kit false the strip and the light are off and
        // black, even though kCorLed is in the save.
        EXPECT_EQ(t.fita(1).enabled(), kit);
        EXPECT_EQ(t.fita(1).material(0).color(), kit ? kCorLed : Color::black());
        EXPECT_EQ(t.luz(1).enabled(), kit);
        EXPECT_EQ(t.luz(1).color, kit ? kCorLed : Color::black());
        // No frame runs between the change and this read, so the new choice has to be saved inside
        // MudarSomCarretinha itself.
        EXPECT_EQ(telefone.save().GetPecaCarretinha(1, telefone.save().PecaCarretinha.som), 0) << "stored at once";
    }
}

TEST(CarrocinhaPecas, TheColourCycleOffBringsBackTheStoredLedColour) {
    Telefone telefone;
    {
        game::SaveController& s = telefone.save();
        s.SetPecaCarretinha(1, s.PecaCarretinha.som, 1);
        s.SetPecaCarretinhaBoll(1, s.PecaCarretinha.ledSom, true);
        s.SetCorCarretinha(1, s.CoresPecaCarretinha.ledSom, kCorLed);
    }
    Carretinha t = CriarCarretinha(telefone.mundo());
    telefone.frames(2);
    {
        engine::World::Scope scope(telefone.mundo());
        // The same call turns the cycle on here and off further down, so the number of calls
        // matters.
        t.c->LedRGBOnOff();
    }
    // Enough frames for the gradient to move away from blue. The check that follows relies on the
    // cycle not standing at kCorLed on this very frame.
    telefone.frames(30);
    engine::World::Scope scope(telefone.mundo());
    EXPECT_NE(t.c->corLedSom, kCorLed) << "cycling through the gradient";
    // Strip and light are compared with corLedSom, not with a fixed colour, so they must keep step
    // with the cycle wherever it is.
    EXPECT_EQ(t.fita(1).material(0).color(), t.c->corLedSom);
    EXPECT_EQ(t.luz(1).color, t.c->corLedSom);

    // Checked without running a frame: switching off must itself put the stored colour back on the
    // field, the strip and the light.
    t.c->LedRGBOnOff();
    EXPECT_EQ(t.c->corLedSom, kCorLed);
    EXPECT_EQ(t.fita(1).material(0).color(), kCorLed);
    EXPECT_EQ(t.luz(1).color, kCorLed);
    telefone.frames(10);
    EXPECT_EQ(t.fita(1).material(0).color(), kCorLed) << "the cycle has stopped";
}

}  // namespace
