// The paint panels in the workshop: each target takes the picked colour on the
// preview car and in the store; the glass keeps its tint strength; the neon needs
// the neon fitted; opening a panel shows the target's own colour; the widgets,
// presets and hex field all go through one colour.

#include <gtest/gtest.h>

#include <functional>

#include "engine/AreaSlider.h"
#include "engine/Renderer.h"
#include "platform/KeyValueStore.h"
#include "OficinaFixture.h"
#include "support/Telefone.h"
#include "vehicle/VehicleController.h"

namespace {

using engine::Color;
using game::Carro;
using game::ColorPicker;
using game::SaveController;
using garagem_test::OficinaNoMenu;
using garagem_test::Procurar;

// Leaves alpha out on purpose: how alpha is stored depends on the target, so the tests that care
// about it compare it on their own.
void ExpectRgb(Color a, Color b, const std::string& caso) {
    EXPECT_NEAR(a.r, b.r, 1e-6f) << caso;
    EXPECT_NEAR(a.g, b.g, 1e-6f) << caso;
    EXPECT_NEAR(a.b, b.b, 1e-6f) << caso;
}

const Color kAzul{0x33 / 255.0f, 0x66 / 255.0f, 0xCC / 255.0f, 0x40 / 255.0f};

// One paint target: the panel to type into, a way to read the colour back from the car, and the
// save code as a pointer to member, resolved against the live CoresPeca of the save controller.
struct Alvo {
    const char* painel;
    // What the preview car shows of the colour.
    std::function<Color(Carro&)> mostrado;
    int SaveController::CoresPecaCodes::*codigo;
    bool comNeon = false;
};

class Alvos : public OficinaNoMenu, public ::testing::WithParamInterface<Alvo> {};

// Types one hex colour into the panel and follows it to both ends: what the preview car shows and
// what the store returns for that car and part. A target that updates only one of them fails.
TEST_P(Alvos, TakeThePickedColourAndStoreIt) {
    const Alvo& a = GetParam();
    mostrarCarro(0);
    entrar();
    // The neon has to be fitted before the colour is typed, since a pick without it is dropped and
    // both checks would then see the old colour.
    if (a.comNeon) telefone.tocar("BntInstalarNeon");
    hex(a.painel, "3366CC40");
    telefone.segundos(0.2);

    engine::World::Scope scope(telefone.mundo());
    ExpectRgb(a.mostrado(carro()), kAzul, a.painel);
    const Color guardada = save().GetCor(carro().carro.idCarro, save().CoresPeca.*a.codigo);
    ExpectRgb(guardada, kAzul, a.painel);
}

using C = SaveController::CoresPecaCodes;

// The panel name doubles as the test name, so it must be unique in this list and made of letters
// and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    ColorPicker, Alvos,
    ::testing::Values(
        Alvo{"CorCarro",
             [](Carro& c) { return c.carro.skinnedMeshRendererCarro[1]->material(0).getColor("_CorVeiculo"); },
             &C::carro},
        Alvo{"CorRoda",
             [](Carro& c) { return c.rodas.skineedMeshRendererRodas[2]->material(0).getColor("_CorRoda"); },
             &C::roda},
        Alvo{"CorVidro", [](Carro& c) { return c.carro.skinnedMeshRendererCarro[0]->material(1).color(); },
             &C::vidro},
        Alvo{"CorNeon", [](Carro& c) { return c.neonCarro.neon->color; }, &C::neon, true},
        Alvo{"CorLedSom", [](Carro& c) { return c.sonsCarro.corLedSom; }, &C::ledSom},
        Alvo{"CorFarol", [](Carro& c) { return c.carro.controladorVeiculo->headlightColor; }, &C::farol},
        Alvo{"CorDecalque",
             [](Carro& c) { return c.carro.skinnedMeshRendererCarro[0]->material(0).getColor("_CorDecalque01"); },
             &C::decalque}),
    [](const auto& info) { return std::string(info.param.painel); });

// The two alphas are far apart so they can't be confused: the slider says 0.8, while the 10 at the
// end of the hex text is 16/255, about 0.06. The slider's value must win in the store, in the
// car's field and on the glass material.
TEST_F(OficinaNoMenu, TheStoredGlassCarriesTheTintStrengthNotThePickersAlpha) {
    mostrarCarro(0);
    entrar();
    abrirPainel("CorVidro");
    mover("AlfaVidro", 0.8f);
    hex("CorVidro", "3366CC10");
    engine::World::Scope scope(telefone.mundo());
    const Color guardada = save().GetCor(carro().carro.idCarro, save().CoresPeca.vidro);
    EXPECT_FLOAT_EQ(guardada.a, 0.8f);
    EXPECT_FLOAT_EQ(carro().carro.corVidro.a, 0.8f);
    EXPECT_FLOAT_EQ(carro().carro.skinnedMeshRendererCarro[0]->material(1).color().a, 0.8f);
}

TEST_F(OficinaNoMenu, ANeonColourWithoutTheNeonIsNeitherAppliedNorStored) {
    mostrarCarro(0);
    entrar();
    const Color antes = carro().neonCarro.corNeon;
    hex("CorNeon", "00FF00");
    telefone.frames();
    EXPECT_EQ(carro().neonCarro.corNeon, antes);
    // Asks whether the key exists at all, because reading the colour back could return a default
    // and hide the difference between nothing stored and something stored.
    EXPECT_FALSE(telefone.store().has(chave("CorNeonCarro")));
    EXPECT_FALSE(carro().neonCarro.neonCarroLigado);
}

TEST_F(OficinaNoMenu, OpeningAPanelShowsItsTargetsOwnColour) {
    mostrarCarro(0);
    entrar();
    hex("CorCarro", "3366CC");
    ColorPicker& roda = abrirPainel("CorRoda");
    ExpectRgb(roda.CurrentColor(), carro().rodas.corRoda, "wheels");
    ColorPicker& corpo = abrirPainel("CorCarro");
    ExpectRgb(corpo.CurrentColor(), kAzul, "body again");

    // A colour the car got elsewhere is applied and stored again when the panel opens.
    const Color outra{0.1f, 0.9f, 0.2f, 1};
    // Sets only the car's field, past the picker and the store, so the value found in the store at
    // the end must have come from opening the panel.
    carro().carro.corCarro = outra;
    // Going to the wheels first makes the next call a real opening of the body panel, which is
    // when it reads the car's colour.
    abrirPainel("CorRoda");
    abrirPainel("CorCarro");
    ExpectRgb(corpo.CurrentColor(), outra, "body from the car");
    engine::World::Scope scope(telefone.mundo());
    ExpectRgb(save().GetCor(0, save().CoresPeca.carro), outra, "stored");
}

TEST_F(OficinaNoMenu, APanelFillsItsFinishSlidersWhenItOpens) {
    mostrarCarro(0);
    entrar();
    // Set after the workshop is open but before the panel is, so the sliders can show these
    // numbers only if the panel reads them as it opens.
    carro().carro.corCarro_Metallic = 0.42f;
    carro().carro.corCarro_Glossiness = 0.17f;
    abrirPainel("CorCarro");
    EXPECT_FLOAT_EQ(componente<engine::Slider>("SliderMetalicoCarro").value(), 0.42f);
    EXPECT_FLOAT_EQ(componente<engine::Slider>("SliderBrilhoCarro").value(), 0.17f);
}

// Opens the body panel and counts colour changes. The counter is attached after the panel has
// opened, so changes made while it opens are not counted and each test starts from zero.
class Seletor : public OficinaNoMenu {
public:
    ColorPicker& abrir() {
        mostrarCarro(0);
        entrar();
        ColorPicker& p = abrirPainel("CorCarro");
        p.onValueChanged.push_back([this](Color) { ++mudancas; });
        return p;
    }
    template <class T>
    T& widget(const char* nome) {
        // Searches under the body panel only, so a short name such as Hex finds this panel's
        // widget. The result is dereferenced unchecked: the name must exist there and carry a T.
        return *Procurar(telefone.objetoDoMenu("PainelCorCarro"), nome)->getComponent<T>();
    }
    int mudancas = 0;
};

TEST_F(Seletor, RefusesTextThatIsNoColourAndKeepsItsOwn) {
    ColorPicker& p = abrir();
    hex("CorCarro", "#00FF00");
    const Color verde = p.CurrentColor();
    ExpectRgb(verde, {0, 1, 0, 1}, "with #");
    // One of each kind: empty, a word, five digits after the #, a letter outside A to F, and ten
    // digits. After each, the field must go back to the hex of the colour still held.
    for (const char* ruim : {"", "verde", "#12345", "GG0000", "00FF00FF00"}) {
        hex("CorCarro", ruim);
        EXPECT_EQ(p.CurrentColor(), verde) << ruim;
        EXPECT_EQ(widget<engine::InputField>("Hex").text, engine::ToHex(verde)) << ruim;
    }
    engine::World::Scope scope(telefone.mundo());
    ExpectRgb(save().GetCor(0, save().CoresPeca.carro), verde, "stored");
    // The green pick is the one change counted; the five refused texts must not run the callback.
    EXPECT_EQ(mudancas, 1);
}

TEST_F(Seletor, TheSameColourDoesNotRunTheChangeAgain) {
    ColorPicker& p = abrir();
    engine::World::Scope scope(telefone.mundo());
    const Color atual = p.CurrentColor();
    // A shift of 0.000005 counts as the same colour and 0.001 as a new one, so the picker's
    // tolerance has to lie between them.
    p.CurrentColor({atual.r + 5e-6f, atual.g, atual.b, atual.a});
    EXPECT_EQ(mudancas, 0);
    p.CurrentColor({atual.r + 1e-3f, atual.g, atual.b, atual.a});
    EXPECT_EQ(mudancas, 1);
}

TEST_F(Seletor, WidgetsAndPresetsGoThroughTheOneColour) {
    ColorPicker& p = abrir();
    telefone.tocar("Preset0");
    engine::World::Scope scope(telefone.mundo());
    ExpectRgb(p.CurrentColor(), {1, 0, 0, 1}, "first preset");
    // A preset sets the colour, and the widgets must follow it: pure red puts the red slider at 1
    // and the hue at 0.
    EXPECT_FLOAT_EQ(widget<engine::Slider>("Vermelho").value(), 1);
    EXPECT_FLOAT_EQ(widget<engine::Slider>("Matiz").value(), 0);

    widget<engine::Slider>("Azul").setValue(1);
    ExpectRgb(p.CurrentColor(), {1, 0, 1, 1}, "blue slider");
    // Full blue added to red makes magenta, at 300 of 360 degrees on the hue circle: 300/360 is
    // 5/6.
    EXPECT_NEAR(p._hue, 5.0f / 6, 1e-5f);

    // A grey has no hue of its own: the hue slider's choice survives it.
    widget<engine::AreaSlider>("CaixaSaturacaoValor").setValue(0, 0.5f);
    ExpectRgb(p.CurrentColor(), {0.5f, 0.5f, 0.5f, 1}, "grey");
    // With saturation at 0 every hue gives the same grey, so the colour can't change here, but the
    // picker has to remember the 1/3 (120 degrees, green) for when saturation returns.
    widget<engine::Slider>("Matiz").setValue(1.0f / 3);
    ExpectRgb(p.CurrentColor(), {0.5f, 0.5f, 0.5f, 1}, "still grey");
    widget<engine::AreaSlider>("CaixaSaturacaoValor").setValue(1, 1);
    ExpectRgb(p.CurrentColor(), {0, 1, 0, 1}, "green from the kept hue");

    // Alpha 0 must leave the other channels alone: the text keeps 00FF00 and gains a last pair of
    // 00. The body stores the picker's alpha as it is, unlike the glass.
    widget<engine::Slider>("Alfa").setValue(0);
    EXPECT_EQ(p._alpha, 0);
    EXPECT_EQ(widget<engine::InputField>("Hex").text, "00FF0000");
    ExpectRgb(save().GetCor(0, save().CoresPeca.carro), {0, 1, 0, 1}, "stored");
    EXPECT_EQ(save().GetCor(0, save().CoresPeca.carro).a, 0);
}

}  // namespace

namespace {

TEST_F(OficinaNoMenu, OpeningTheGlassPanelKeepsTheStoredTintStrength) {
    mostrarCarro(0);
    entrar();
    // Written to the store after the workshop has opened, so the panel has to fetch it on opening.
    // The slider, the car's field and the alpha of the saved colour must then all agree on 0.35.
    telefone.store().setFloat(chave("alfa_"), 0.35f);
    abrirPainel("CorVidro");
    telefone.frames();
    EXPECT_FLOAT_EQ(componente<engine::Slider>("SliderAlfaVidro").value(), 0.35f);
    EXPECT_FLOAT_EQ(carro().carro.corVidro.a, 0.35f);
    engine::World::Scope scope(telefone.mundo());
    EXPECT_FLOAT_EQ(save().GetCor(0, save().CoresPeca.vidro).a, 0.35f);
}

}  // namespace

namespace {

// The trailer itself comes later: its panels store its colours and touch nothing else.
TEST(ColorPickerCarretinha, TrailerTargetsStoreTheirColourWithoutATrailer) {
    garagem_test::Telefone telefone;
    engine::World::Scope scope(telefone.mundo());
    const struct {
        // The LED case leaves carretinha off, so corLedSomCarretinha alone must be enough to send
        // the colour to the trailer's LED code.
        bool carretinha, roda, led;
        int SaveController::CoresPecaCarretinhaCodes::*codigo;
    } casos[] = {{true, true, false, &SaveController::CoresPecaCarretinhaCodes::roda},
                 {false, false, true, &SaveController::CoresPecaCarretinhaCodes::ledSom}};
    for (const auto& caso : casos) {
        engine::GameObject& o = telefone.mundo().scenes().create("PainelCarretinha");
        auto& p = o.addComponent<ColorPicker>();
        p.carretinha = caso.carretinha;
        p.corRodaCarretinha = caso.roda;
        p.corLedSomCarretinha = caso.led;
        p.idCarretinha = 3;
        telefone.frames();
        SaveController& s = telefone.save();
        p.CurrentColor({0.2f, 0.4f, 0.6f, 1});
        ExpectRgb(s.GetCorCarretinha(3, s.CoresPecaCarretinha.*caso.codigo), {0.2f, 0.4f, 0.6f, 1}, "stored");
        // The colour was saved under trailer 3. Trailer 4 must still read white, which is what a
        // trailer with no stored colour returns here.
        ExpectRgb(s.GetCorCarretinha(4, s.CoresPecaCarretinha.*caso.codigo), Color::white(), "another trailer");
        // Removed before the next case so that only one picker exists at a time.
        telefone.mundo().destroy(o);
        telefone.frames();
    }
}

}  // namespace
