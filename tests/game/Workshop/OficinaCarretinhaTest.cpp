// The trailer workshop: the car stands by while it is open, the LED kit and its
// control, the paint buttons of the installed box, and the trailer paint panels.

#include <gtest/gtest.h>

#include <array>

#include "engine/UI.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Persistence/SaveController.h"
#include "game/Workshop/ColorPicker.h"
#include "game/Workshop/OficinaCarretinha.h"
#include "support/Telefone.h"
#include "../Trailer/CarretinhaFixture.h"

namespace {

using engine::Color;
using garagem_test::Carretinha;
using garagem_test::CriarCarretinha;
using garagem_test::Telefone;

// Sets up a car, a trailer, a camera and the workshop panel with its buttons, wired by hand
// through the workshop's public fields. The tests call the workshop's methods directly, then read
// the outcome from the trailer's parts, the buttons and the store.
class OficinaCarretinhaTest : public ::testing::Test {
protected:
    OficinaCarretinhaTest() : carro(telefone.criarCarroMenu(3)), scope(telefone.mundo()) {
        t = CriarCarretinha(telefone.mundo());
        auto& cenas = telefone.mundo().scenes();
        camera = &cenas.create("CameraCarro").addComponent<vehicle::VehicleCamera>();
        engine::GameObject& painel = cenas.create("PainelOficinaCarretinha");
        oficina = &painel.addComponent<game::OficinaCarretinha>();
        oficina->cameraVeiculo = *camera;
        oficina->minFovDoPlayer = 55;
        oficina->bntLedSom = cenas.create("BntLedSom", &painel);
        engine::Ref<engine::GameObject>* botoes[] = {&oficina->bntCorCaixa, &oficina->bntCorCorneta,
                                                     &oficina->bntCorTwister, &oficina->bntCorAltoFalante};
        const char* nomes[] = {"BntCorCaixa", "BntCorCorneta", "BntCorTwister", "BntCorAltoFalante"};
        for (int i = 0; i < 4; ++i) *botoes[i] = cenas.create(nomes[i], &painel);
        // Frames run only after every reference above is set, so the workshop's first updates
        // already find its camera and buttons.
        telefone.frames(2);
    }

    // Which of the four paint buttons show, in the order box, horn, tweeter, cone.
    std::array<bool, 4> pintura() const {
        return {oficina->bntCorCaixa->activeSelf(), oficina->bntCorCorneta->activeSelf(),
                oficina->bntCorTwister->activeSelf(), oficina->bntCorAltoFalante->activeSelf()};
    }

    // Declaration order matters: carro and scope are initialised from telefone, so it must be
    // built before them, and it is destroyed after them.
    Telefone telefone;
    game::Carro& carro;
    engine::World::Scope scope;
    Carretinha t;
    vehicle::VehicleCamera* camera = nullptr;
    game::OficinaCarretinha* oficina = nullptr;
};

TEST_F(OficinaCarretinhaTest, OpeningStopsTheCarAndClosingStartsItAgainAndRestoresTheCamera) {
    vehicle::VehicleController& motor = *carro.carro.controladorVeiculo;
    // The engine must be running beforehand, or finding it stopped after the opening would prove
    // nothing, nor would its restart on closing.
    motor.startEngine();
    // Three different numbers tell the sources apart: 60 before, 45 while the workshop is open,
    // and 55 on closing. The last one comes from minFovDoPlayer, not from the 60 found on entry.
    camera->minimumFieldOfView = 60;
    camera->mode = vehicle::VehicleCamera::Mode::FirstPerson;
    // Waits past the time the animators stay on by themselves, so that finding them enabled later
    // can only be the work of the opening.
    telefone.segundos(game::Carrocinha::kTempoAnimatorRodas + 0.5);
    ASSERT_FALSE(t.c->flAnimator->enabled()) << "the wheel animators rest after their first seconds";

    oficina->EntrarOficina();
    EXPECT_FALSE(motor.engineRunning);
    EXPECT_FLOAT_EQ(camera->minimumFieldOfView, 45);
    EXPECT_EQ(camera->mode, vehicle::VehicleCamera::Mode::ThirdPerson);
    EXPECT_TRUE(t.c->flAnimator->enabled());
    EXPECT_TRUE(t.c->frAnimator->enabled());

    oficina->SairOficina();
    EXPECT_TRUE(motor.engineRunning);
    EXPECT_FLOAT_EQ(camera->minimumFieldOfView, 55);
    EXPECT_FALSE(t.c->flAnimator->enabled());
    EXPECT_FALSE(t.c->frAnimator->enabled());
}

// Fits or removes the kit on system 1, changes to system 3 and looks for the same choice on the
// new system's strip and light. The second pass runs on a trailer that already has the kit, so
// removal is tested against a fitted state.
TEST_F(OficinaCarretinhaTest, ANewSoundSystemKeepsTheLedKitOfTheOneBefore) {
    for (bool kit : {true, false}) {
        SCOPED_TRACE(kit ? "kit fitted" : "kit removed");
        oficina->MudarSom(1);
        oficina->InstalarLedSom(kit);
        oficina->MudarSom(3);
        game::SaveController& s = telefone.save();
        EXPECT_EQ(s.GetPecaCarretinhaBoll(1, s.PecaCarretinha.ledSom), kit);
        EXPECT_EQ(s.GetPecaCarretinha(1, s.PecaCarretinha.som), 3);
        EXPECT_EQ(t.fita(3).enabled(), kit);
        EXPECT_EQ(t.luz(3).enabled(), kit);
        // Without the kit the strip must be painted black as well as disabled; with it, the strip
        // takes the trailer's own LED colour.
        EXPECT_EQ(t.fita(3).material(0).color(), kit ? t.c->corLedSom : Color::black());
    }
}

TEST_F(OficinaCarretinhaTest, TheLedControlShowsAfterTheNextCheckOnceTheKitIsFitted) {
    oficina->InstalarLedSom(false);
    // Brings the button to a known hidden state first. Fitting the kit does not touch it; the
    // button changes only when VerificarLed runs again.
    oficina->VerificarLed();
    EXPECT_FALSE(oficina->bntLedSom->activeSelf());
    oficina->InstalarLedSom(true);
    EXPECT_FALSE(oficina->bntLedSom->activeSelf()) << "not before the check";
    oficina->VerificarLed();
    EXPECT_TRUE(oficina->bntLedSom->activeSelf());
}

TEST_F(OficinaCarretinhaTest, ThePaintButtonsAreThoseOfTheInstalledBox) {
    struct Caso {
        const char* nome;
        int som;
        std::array<bool, 4> botoes;
    } casos[] = {
        // The cone's flag is looked at after the horn's, which hides the cone's button first.
        {"box, horn and cone", 1, {true, true, false, true}},
        {"box and tweeter", 2, {true, false, true, false}},
        {"the last box, horn only", 3, {false, true, false, false}},
        {"no sound system", 0, {false, false, false, false}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // All four buttons are switched on before each case, so every hidden one was hidden by the
        // call under test and not left over from the case before.
        for (auto* b :
             {&oficina->bntCorCaixa, &oficina->bntCorCorneta, &oficina->bntCorTwister, &oficina->bntCorAltoFalante})
            (*b)->setActive(true);
        // The system has to be installed first, as AtivarModificadoresSom picks the buttons from
        // the box that is on the trailer at that moment.
        oficina->MudarSom(caso.som);
        oficina->AtivarModificadoresSom();
        EXPECT_EQ(pintura(), caso.botoes);
    }
}

TEST_F(OficinaCarretinhaTest, TheRimSliderSetsBothWheelsAndIsStored) {
    // The fixture leaves the workshop's rim slider unset, so this test supplies one. Its value
    // must be in place before TamanhoAroCarretinha is called, which passes it to both wheel
    // animators and to the store.
    auto& aro = telefone.mundo().scenes().create("Aro").addComponent<engine::Slider>();
    oficina->aroTamanhoCarro = aro;
    aro.setValue(0.35f);
    oficina->TamanhoAroCarretinha();
    EXPECT_FLOAT_EQ(t.c->flAnimator->getFloat("aro"), 0.35f);
    EXPECT_FLOAT_EQ(t.c->frAnimator->getFloat("aro"), 0.35f);
    game::SaveController& s = telefone.save();
    EXPECT_FLOAT_EQ(s.GetPecaCarretinhaFloat(1, s.PecaCarretinha.tamanhoAro), 0.35f);
}

// A trailer paint panel as the trailer workshop has it, shown once it is set up.
game::ColorPicker& Painel(engine::World& mundo, bool roda, engine::Slider* metalico = nullptr,
                          engine::Slider* brilho = nullptr) {
    engine::GameObject& o = mundo.scenes().create("Painel");
    // Kept inactive while the component is added and filled in, so it does not open before it
    // knows its target and sliders; the setActive(true) at the end opens it.
    o.setActive(false);
    auto& p = o.addComponent<game::ColorPicker>();
    p.carretinha = true;
    p.corRodaCarretinha = roda;
    // Exactly one of the two targets is set: a panel that is not for the wheels is for the LEDs.
    p.corLedSomCarretinha = !roda;
    if (metalico) p.metalico = *metalico;
    if (brilho) p.brilho = *brilho;
    o.setActive(true);
    return p;
}

TEST_F(OficinaCarretinhaTest, TrailerPanelsOpenOnTheTrailersColoursAndApplyAndStoreEachPick) {
    auto& cenas = telefone.mundo().scenes();
    auto& metalico = cenas.create("Metalico").addComponent<engine::Slider>();
    auto& brilho = cenas.create("Brilho").addComponent<engine::Slider>();
    // Put on the trailer before the panels exist, with a different value in each field, so a panel
    // that reads the wrong one shows it.
    t.c->corRoda = {0.2f, 0.4f, 0.6f, 1};
    t.c->corRoda_Metallic = 0.7f;
    t.c->corRoda_Glossiness = 0.3f;
    t.c->corLedSom = {1, 0.5f, 0, 1};
    game::ColorPicker& roda = Painel(telefone.mundo(), true, &metalico, &brilho);
    game::ColorPicker& led = Painel(telefone.mundo(), false);
    telefone.frames(1);
    EXPECT_EQ(roda.CurrentColor(), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_FLOAT_EQ(metalico.value(), 0.7f);
    EXPECT_FLOAT_EQ(brilho.value(), 0.3f);
    EXPECT_EQ(led.CurrentColor(), (Color{1, 0.5f, 0, 1}));

    const Color verde{0, 1, 0, 1}, vermelho{1, 0, 0, 1};
    // Switched off first, so that finding the LEDs on at the end has to come from the colour pick.
    t.c->LedSomCarretinha(false);
    roda.CurrentColor(verde);
    led.CurrentColor(vermelho);
    game::SaveController& s = telefone.save();
    EXPECT_EQ(s.GetCorCarretinha(1, s.CoresPecaCarretinha.roda), verde);
    EXPECT_EQ(s.GetCorCarretinha(1, s.CoresPecaCarretinha.ledSom), vermelho);
    const engine::Material* pintura = t.material(*t.c->skineedMeshRendererRodas[0], game::Carrocinha::kMaterialCorRoda);
    // A failed lookup gives null, and the next line dereferences it, so the test must stop here
    // and not merely record a failure.
    ASSERT_NE(pintura, nullptr);
    EXPECT_EQ(pintura->color(), verde);
    // The trailer also keeps the wheel colour as a plain RGB vector, which has to change together
    // with the material.
    EXPECT_EQ(t.c->vectorCorRoda, verde.rgb());
    EXPECT_TRUE(t.c->ledSomCarroLigado) << "an LED colour picked switches the LEDs on";
    EXPECT_EQ(t.c->ledsSomMeshRender->material(0).color(), vermelho);
    EXPECT_TRUE(t.c->LedSom_PointLight->enabled());
}

}  // namespace
