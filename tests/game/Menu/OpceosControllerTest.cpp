// The options screen: every choice stored at once and restored at the next start,
// applied at once to the running game in the game scene, and the menu music.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "game/Menu/FPSCounter.h"
#include "game/Menu/OpceosController.h"
#include "game/Music/SpectrumAnalyzer.h"
#include "support/Telefone.h"
#include "vehicle/VehicleSettings.h"

namespace {

using game::OpceosController;
using vehicle::MobileMode;

// A phone on a 1920 x 1080 screen whose scene has the options screen with all its widgets.
class Opcoes : public ::testing::Test {
protected:
    // The display and the vehicle settings are given to the world before a screen is built, so the
    // controller finds them at its start. The analyser sits on an object of its own, outside the
    // screen, and so outlives every screen that abrir replaces. The cases about realistic speakers
    // read it through instance().
    Opcoes() {
        display = &telefone.mundo().provide(std::make_unique<engine::Display>(1920, 1080));
        pacote = &telefone.mundo().provide(std::make_unique<vehicle::VehicleSettings>());
        engine::World::Scope scope(telefone.mundo());
        telefone.mundo().scenes().create("Cone").addComponent<game::SpectrumAnalyzer>();
    }

    // Plays the part of an app start: the old screen goes, a new one with fresh widgets is built,
    // and the same store is read again. The display, the vehicle settings and the analyser are not
    // rebuilt, so a test that wants proof of restoring must change them back first. A reference
    // returned earlier must not be used after the next call.
    OpceosController& abrir(bool gameplay) {
        engine::World::Scope scope(telefone.mundo());
        engine::SceneManager& cenas = telefone.mundo().scenes();
        if (tela) telefone.mundo().destroy(tela->gameObject());
        // A frame passes between destroying the old screen and building the new one, so the new
        // one is not yet there while the old one goes.
        telefone.frames();
        // All references are wired inside the build callback, ahead of the frame run below, so the
        // controller's start already has its widgets to mark, show and hide.
        engine::GameObject& raiz = cenas.build("OpceosController", [&](engine::GameObject& r) {
            auto& o = r.addComponent<OpceosController>();
            // The two flags are kept opposite: a screen here belongs either to the game scene or
            // to the menu.
            o.gameplay = gameplay;
            o.menu = !gameplay;
            o.bntNormal = normal;
            o.bntSelecionado = selecionado;
            // Both helpers create the widgets as children of the root, so they belong to the
            // screen that the next call of abrir destroys.
            auto imagem = [&](const char* nome) -> engine::Image& {
                return cenas.create(nome, &r).addComponent<engine::Image>();
            };
            auto objeto = [&](const char* nome) -> engine::GameObject& { return cenas.create(nome, &r); };
            auto& c = o.controles;
            c.marchaUp = objeto("marchaUp");
            c.marchaDown = objeto("marchaDown");
            c.cambioManualAtivado = imagem("cambioManualAtivado");
            c.cambioManualDesativado = imagem("cambioManualDesativado");
            c.setas = objeto("setas");
            c.volante = objeto("volante");
            c.acelerometro = objeto("acelerometro");
            c.joystick = objeto("joystick");
            c.aceleradorNormal = imagem("aceleradorNormal");
            c.aceleradorPrecisao = imagem("aceleradorPrecisao");
            c.bntAceleradorNormal = objeto("bntAceleradorNormal");
            c.bntAceleradorPrecisao = objeto("bntAceleradorPrecisao");
            c.simulador = imagem("simulador");
            c.drift = imagem("drift");
            o.interfaceOp.fpsText = objeto("fps").addComponent<game::FPSCounter>();
            o.interfaceOp.fpsAtivado = imagem("fpsAtivado");
            o.interfaceOp.fpsDesativado = imagem("fpsDesativado");
            o.qualidade.baixa = imagem("baixa");
            o.qualidade.ultra = imagem("ultra");
            o.resolucao.resolucao480 = imagem("resolucao480");
            o.resolucao.resolucao1080 = imagem("resolucao1080");
            o.resolucao.cameraVeiculo = objeto("camera").addComponent<vehicle::VehicleCamera>();
            o.opCarro.altoFalanteRealistaAtivado = imagem("altoFalanteRealistaAtivado");
            o.opCarro.altoFalanteRealistaDesativado = imagem("altoFalanteRealistaDesativado");
            o.opCarro.retrovisoresRealistasAtivado = imagem("retrovisoresRealistasAtivado");
            o.opCarro.retrovisoresRealistasDesativado = imagem("retrovisoresRealistasDesativado");
            o.musicMenu.audioSource = objeto("musica").addComponent<engine::AudioSource>();
            o.musicMenu.bntAtivado = imagem("bntAtivado");
            o.musicMenu.bntDesativado = imagem("bntDesativado");
            o.audioMixersGame.volumeMotor = objeto("mixerMotor").addComponent<engine::AudioMixer>();
            o.audioMixersGame.efeitosSonoros = objeto("mixerEfeitos").addComponent<engine::AudioMixer>();
            // The range is set before the screen starts. The volumes used below, -12 and -30, lie
            // within -80 to 20, so a slider that holds its value in range can carry them
            // unchanged.
            auto& ronco = objeto("slideRonco").addComponent<engine::Slider>();
            ronco.minValue = -80;
            ronco.maxValue = 20;
            o.audioMixersGame.slideVolumeRoncoCarro = ronco;
            auto& efeitos = objeto("slideEfeitos").addComponent<engine::Slider>();
            efeitos.minValue = -80;
            efeitos.maxValue = 20;
            o.audioMixersGame.slideVolumeEfeitosSonoros = efeitos;
        });
        tela = raiz.getComponent<OpceosController>();
        // This frame lets the controller start and apply the stored choices, so callers see a
        // restored screen on return.
        telefone.frames();
        return *tela;
    }

    // The scope opened in abrir ends when it returns. The tests therefore call the screen's Set
    // and Selecionar methods through here, with the world current again.
    template <class F>
    void noMundo(F f) {
        engine::World::Scope scope(telefone.mundo());
        f();
    }

    // Compares with the very sprite handed to the screen as the selected one, so a button showing
    // the normal sprite, or none, counts as unmarked.
    bool marcado(const engine::Ref<engine::Image>& imagem) const { return imagem->sprite == selecionado; }
    // A missing key gives an empty optional, which equals no number, so comparing with a plain
    // value also proves that the key was written.
    std::optional<std::int32_t> inteiro(const char* chave) { return telefone.store().getInt(chave); }

    garagem_test::Telefone telefone;
    engine::Display* display = nullptr;
    vehicle::VehicleSettings* pacote = nullptr;
    // Both sprites belong to the fixture and are shared by successive screens, which keeps marcado
    // valid after a restart.
    engine::SpritePtr normal = engine::makeSprite("normal"), selecionado = engine::makeSprite("selecionado");
    // Null until the first abrir, then the current screen. The world owns the object; this pointer
    // only observes it.
    OpceosController* tela = nullptr;
};

TEST_F(Opcoes, AFreshInstallRecordsTheNativeSizeAndStartsOnTheDefaults) {
    OpceosController& o = abrir(true);
    // With nothing stored, the first start writes the display's size. The later scaling depends on
    // these two keys.
    EXPECT_EQ(inteiro("Resolucao_Largura"), 1920);
    EXPECT_EQ(inteiro("Resolucao_Altura"), 1080);
    EXPECT_EQ(display->qualityLevel(), 3);
    EXPECT_EQ(display->resolution(), (engine::Display::Resolution{1920, 1080, true}));
    EXPECT_TRUE(o.controles.setas->activeSelf());
    EXPECT_FALSE(o.controles.volante->activeSelf());
    // The arrows shown above and this mode are two sides of the same default choice: one is what
    // the player sees, the other what the vehicle reads.
    EXPECT_EQ(pacote->mobileMode, MobileMode::TouchButtons);
    EXPECT_TRUE(marcado(o.controles.aceleradorNormal));
    EXPECT_TRUE(o.controles.bntAceleradorNormal->activeSelf());
    EXPECT_FALSE(o.controles.bntAceleradorPrecisao->activeSelf());
    EXPECT_TRUE(pacote->automaticGear);
    EXPECT_FALSE(o.controles.marchaUp->activeSelf());
    EXPECT_FALSE(o.interfaceOp.fpsText->enabled());
    EXPECT_TRUE(marcado(o.opCarro.altoFalanteRealistaDesativado));
    EXPECT_TRUE(marcado(o.opCarro.retrovisoresRealistasDesativado));
}

TEST_F(Opcoes, ResolutionsScaleFromTheSizeOfTheFirstRun) {
    // Records 1920 x 1080 as the base. Were the base taken again from the shrunken 480 x 270
    // screen, code 1 would give 240 x 135 instead of 960 x 540.
    abrir(true);
    // A later run on a screen already scaled keeps scaling from the native size.
    display->setResolution(480, 270, true);
    OpceosController& o = abrir(true);
    struct Caso {
        std::int32_t valor;
        int largura, altura;
        float sensibilidade;
    };
    // Codes 0 to 3 stand for a quarter, a half, three quarters and the whole of the recorded size.
    // The order matters: after code 1 the screen is 960 wide, so scaling from the current size
    // would make code 0 give 240, not 480. The sensitivity rises by 200 a step up to code 2 and
    // then jumps to 1000, so it is not in proportion to the width.
    for (const Caso& c : {Caso{1, 960, 540, 400}, Caso{0, 480, 270, 200}, Caso{2, 1440, 810, 600},
                          Caso{3, 1920, 1080, 1000}}) {
        SCOPED_TRACE(c.valor);
        noMundo([&] { o.SetResolucao(c.valor); });
        EXPECT_EQ(display->resolution(), (engine::Display::Resolution{c.largura, c.altura, true}));
        EXPECT_EQ(inteiro("Resolucao"), c.valor);
        EXPECT_FLOAT_EQ(o.resolucao.cameraVeiculo->sensibilidade, c.sensibilidade);
    }
    // 7 is no resolution code, so it is not stored and the 3 from the last round of the loop
    // stays.
    noMundo([&] { o.SetResolucao(7); });
    EXPECT_EQ(inteiro("Resolucao"), 3);
}

// One choice: how the screen is told, what the store holds, and what the game shows
// (checked at once and again after the scene starts over).
struct Escolha {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits,
    // without spaces.
    const char* nome;
    // The table is built outside any fixture, so this function and aplicado get all they touch as
    // parameters and capture nothing.
    std::function<void(OpceosController&)> escolher;
    const char* chave;
    int guardado;
    // Runs against two different screens, before and after the restart, so it must judge only by
    // its arguments and keep nothing from the first call.
    std::function<bool(OpceosController&, engine::Display&, vehicle::VehicleSettings&)> aplicado;
};

// Opcoes is already a gtest fixture, so only the parameter interface is added. Inheriting
// TestWithParam as well would bring in a second Test base.
class Escolhas : public Opcoes, public ::testing::WithParamInterface<Escolha> {};

TEST_P(Escolhas, AreStoredAtOnceAppliedInTheGameAndRestoredAtTheNextStart) {
    const Escolha& e = GetParam();
    OpceosController& o = abrir(true);
    noMundo([&] { e.escolher(o); });
    EXPECT_EQ(inteiro(e.chave), e.guardado);
    noMundo([&] { EXPECT_TRUE(e.aplicado(o, *display, *pacote)) << "applied at once"; });
    *pacote = {};
    // The settings and the quality level survive abrir. Both are put back to their defaults here,
    // since otherwise the second check could pass on what the first choice left behind. For low
    // quality, the level goes 0, 3 and then back to 0 only through the store.
    display->setQualityLevel(3);
    OpceosController& depois = abrir(true);
    noMundo([&] { EXPECT_TRUE(e.aplicado(depois, *display, *pacote)) << "restored"; });
}

// The sprites are compared by name in these lambdas because they cannot reach the fixture's
// marcado.
INSTANTIATE_TEST_SUITE_P(
    Todas, Escolhas,
    ::testing::Values(
        Escolha{"LowQuality", [](auto& o) { o.SetQualidade(0); }, "Qualidade", 0,
                [](auto& o, auto& d, auto&) { return d.qualityLevel() == 0 && o.qualidade.baixa->sprite->name == "selecionado"; }},
        Escolha{"TiltControls", [](auto& o) { o.SelecionarControles(2); }, "TipoControle", 2,
                [](auto& o, auto&, auto& p) {
                    // The arrows are the default control, so their being hidden shows that
                    // choosing one control also switches off the previous one.
                    return p.mobileMode == MobileMode::Gyro && o.controles.acelerometro->activeSelf() &&
                           !o.controles.setas->activeSelf();
                }},
        Escolha{"SteeringWheel", [](auto& o) { o.SelecionarControles(1); }, "TipoControle", 1,
                [](auto& o, auto&, auto& p) {
                    return p.mobileMode == MobileMode::SteeringWheel && o.controles.volante->activeSelf();
                }},
        Escolha{"PrecisionAccelerator", [](auto& o) { o.SetAcelerador(1); }, "TipoAcelerador", 1,
                [](auto& o, auto&, auto&) {
                    return o.controles.bntAceleradorPrecisao->activeSelf() &&
                           !o.controles.bntAceleradorNormal->activeSelf();
                }},
        Escolha{"ManualGearbox", [](auto& o) { o.SetCambioManual(1); }, "CambioManual", 1,
                [](auto& o, auto&, auto& p) {
                    // The stored value and the setting are opposites: 1 for manual means
                    // automaticGear is false. Both shift buttons have to appear with it.
                    return !p.automaticGear && o.controles.marchaUp->activeSelf() && o.controles.marchaDown->activeSelf();
                }},
        Escolha{"FpsShown", [](auto& o) { o.SetShowFPS(1); }, "fpsShow", 1,
                [](auto& o, auto&, auto&) { return o.interfaceOp.fpsText->enabled(); }},
        Escolha{"RealisticSpeakers", [](auto& o) { o.SetAltoFalanteRealista(1); }, "SomRealista", 1,
                [](auto& o, auto&, auto&) {
                    // The flag is read from the analyser made in the fixture's constructor. The
                    // pointer is tested in the chain below before it is used, so a missing
                    // analyser fails the check instead of crashing it.
                    const auto* espectro = game::SpectrumAnalyzer::instance();
                    return o.opCarro.altoFalanteRealistaAtivado->sprite->name == "selecionado" && espectro &&
                           espectro->altoFalanteRealista;
                }},
        Escolha{"RealisticMirrors", [](auto& o) { o.SetRetrovisoresRealista(1); }, "RetrovisoresRealista", 1,
                [](auto& o, auto&, auto&) {
                    return o.opCarro.retrovisoresRealistasAtivado->sprite->name == "selecionado";
                }}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Opcoes, TheAcceleratorFollowsTheStoredCodesAndOddValuesBecomePrecision) {
    // A save made before this build holds 0 for the normal pedal; it stays the pedal.
    telefone.store().setInt("TipoAcelerador", 0);
    OpceosController& o = abrir(true);
    EXPECT_TRUE(o.controles.bntAceleradorNormal->activeSelf());
    noMundo([&] { o.SetAcelerador(0); });
    EXPECT_EQ(inteiro("TipoAcelerador"), 0);
    EXPECT_TRUE(o.controles.bntAceleradorNormal->activeSelf());
    // 5 is no pedal code. Here an odd value is not ignored: the start turns it into precision and
    // writes 1 back, so the store is repaired too.
    telefone.store().setInt("TipoAcelerador", 5);
    OpceosController& depois = abrir(true);
    EXPECT_EQ(inteiro("TipoAcelerador"), 1);
    EXPECT_TRUE(depois.controles.bntAceleradorPrecisao->activeSelf());
}

TEST_F(Opcoes, DriftSteeringIsNotKeptAndOutOfRangeStoredValuesAreIgnored) {
    OpceosController& o = abrir(true);
    noMundo([&] { o.SetDirecao(0); });
    // The direction code and the behavior number differ: 0 passed in gives 2 in the settings.
    EXPECT_EQ(pacote->behavior, 2);
    telefone.store().setInt("Qualidade", 9);
    telefone.store().setInt("TipoControle", 9);
    // Neither level 1 nor the joystick is a default, so finding both unchanged after the restart
    // shows that the stored 9s led to no write, not even of a default.
    display->setQualityLevel(1);
    pacote->mobileMode = MobileMode::Joystick;
    OpceosController& depois = abrir(true);
    // The settings were not reset in this test, so the 0 was set by the new screen's start.
    EXPECT_EQ(pacote->behavior, 0);
    EXPECT_TRUE(marcado(depois.controles.simulador));
    EXPECT_EQ(display->qualityLevel(), 1);
    EXPECT_EQ(pacote->mobileMode, MobileMode::Joystick);
}

TEST_F(Opcoes, VolumesGoToTheMixersAndTheSlidersStartFromTheStore) {
    OpceosController& o = abrir(true);
    // The two volume methods take no argument and read the sliders, so the sliders have to be
    // moved first.
    o.audioMixersGame.slideVolumeRoncoCarro->setValue(-12);
    o.audioMixersGame.slideVolumeEfeitosSonoros->setValue(-30);
    noMundo([&] {
        o.SetVolumeRoncoCarro();
        o.SetVolumeEfeitoSonoros();
    });
    EXPECT_EQ(o.audioMixersGame.volumeMotor->getFloat("volumeRonco"), -12);
    EXPECT_EQ(o.audioMixersGame.efeitosSonoros->getFloat("volumeEfeitosSonoros"), -30);
    OpceosController& depois = abrir(true);
    // These sliders are new objects, so -12 and -30 can only have come from the store.
    EXPECT_FLOAT_EQ(depois.audioMixersGame.slideVolumeRoncoCarro->value(), -12);
    EXPECT_FLOAT_EQ(depois.audioMixersGame.slideVolumeEfeitosSonoros->value(), -30);
}

TEST_F(Opcoes, TheMenuMusicStopsAndStaysStopped) {
    OpceosController& o = abrir(false);
    // With nothing stored the menu music plays, so the silence further down is due to the stored
    // 0.
    EXPECT_TRUE(o.musicMenu.audioSource->isPlaying());
    noMundo([&] { o.SetMusicMenu(0); });
    EXPECT_FALSE(o.musicMenu.audioSource->isPlaying());
    EXPECT_EQ(inteiro("MusicMenu"), 0);
    OpceosController& depois = abrir(false);
    EXPECT_FALSE(depois.musicMenu.audioSource->isPlaying());
    EXPECT_TRUE(marcado(depois.musicMenu.bntDesativado));
}

TEST_F(Opcoes, TheMenuLeavesTheGamesWidgetsAlone) {
    OpceosController& o = abrir(false);
    // Widgets are created active, so the button is hidden first. In the game scene a manual
    // gearbox would show it again; here it has to stay hidden while the setting itself still
    // changes.
    o.controles.marchaUp->setActive(false);
    noMundo([&] { o.SetCambioManual(1); });
    EXPECT_FALSE(o.controles.marchaUp->activeSelf());
    EXPECT_FALSE(pacote->automaticGear);
}

}  // namespace
