// The workshop in the menu scene: each control changes the preview car and stores
// the value under the car's identifier and current skin; the categories that a
// car or skin cannot use are disabled; the toggles, traction, repair and the
// engine-note test.

#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "engine/CameraRig.h"
#include "engine/EngineSound.h"
#include "game/Car/ComponenteSom.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "platform/KeyValueStore.h"
#include "support/TelefoneConteudo.h"
#include "OficinaFixture.h"
#include "vehicle/VehicleController.h"

namespace {

using game::Carro;
using garagem_test::OficinaNoMenu;
using garagem_test::Procurar;

// What the store must hold afterwards: an integer (also the 1/0 of a flag) or a float.
using Guardado = std::variant<int, float>;

// One row of the table: an action on a control, a check on the car and the value expected in the
// store. The same change is thus looked for in two places, since a control could move the car
// without saving, or save without moving it.
struct Controle {
    const char* caso;
    // Takes the fixture as an argument because the table is built before any test object exists;
    // the test passes itself in when it runs.
    std::function<void(OficinaNoMenu&)> usar;
    std::function<bool(Carro&)> carroMostra;
    const char* prefixo;
    // The type of the literal picks the getter used later: 0.6f is read back as a float, 9 as an
    // integer. Writing 7 where the game stores 7.0f would send the check to getInt.
    Guardado guardado;
};

class Controles : public OficinaNoMenu, public ::testing::WithParamInterface<Controle> {};

// Shows car 0, enters the workshop, works the control, lets time run and then compares both the
// car and the store with the row.
TEST_P(Controles, ShowTheChangeOnThePreviewCarAndStoreIt) {
    const Controle& c = GetParam();
    mostrarCarro(0);
    entrar();
    c.usar(*this);
    // Paging and loading may need some simulated time, so the row is judged after 1.5 seconds
    // rather than straight after the tap.
    telefone.segundos(1.5);

    EXPECT_TRUE(c.carroMostra(carro())) << c.caso;
    // The key joins prefix, car identifier, underscore and skin number. With car 0 on skin 0,
    // "TalaRoda_" becomes "TalaRoda_0_0" and "TamanhoRoda" becomes "TamanhoRoda0_0".
    const std::string key = chave(c.prefixo);
    // get_if returns null when the row holds a float, which selects the other branch. There a
    // missing key is read as -99, a value no row expects, so a control that stored nothing fails
    // the test.
    if (const int* i = std::get_if<int>(&c.guardado))
        EXPECT_EQ(telefone.store().getInt(key), *i) << c.caso << " under " << key;
    else
        EXPECT_FLOAT_EQ(telefone.store().getFloat(key).value_or(-99), std::get<float>(c.guardado)) << c.caso;
}

// Reads back a parameter of the wheel animator. The rows compare it with == against the same float
// literal they gave the slider, so they hold only while the value arrives unscaled.
float Animador(Carro& c, const char* parametro) { return c.rodas.rodasAnimator->getFloat(parametro); }
// Dereferences the controller without a check, so it is for cars that have one.
vehicle::VehicleController& Controlador(Carro& c) { return *c.carro.controladorVeiculo; }

// In the slider rows the fixture puts "Slider" before the name: "TamanhoAro" works
// SliderTamanhoAro. In the page rows the number is both the page turned to and the integer
// expected in the store, so page 9 of TamanhoRodas must store 9.
INSTANTIATE_TEST_SUITE_P(
    Oficina, Controles,
    ::testing::Values(
        Controle{"rim size", [](OficinaNoMenu& t) { t.mover("TamanhoAro", 0.6f); },
                 [](Carro& c) { return Animador(c, "aro") == 0.6f; }, "TamanhoAroRodaCarro", 0.6f},
        Controle{"tyre width", [](OficinaNoMenu& t) { t.mover("TalaRoda", 0.3f); },
                 [](Carro& c) { return Animador(c, "tala") == 0.3f; }, "TalaRoda_", 0.3f},
        Controle{"front offset",
                 [](OficinaNoMenu& t) { t.mover("PosicaoRodaFrente", 0.15f); },
                 [](Carro& c) { return Animador(c, "fora_frente") == 0.15f; }, "OffsetRodaDianteira", 0.15f},
        Controle{"rear offset",
                 [](OficinaNoMenu& t) { t.mover("PosicaoRodaTras", -0.1f); },
                 [](Carro& c) { return Animador(c, "fora_tras") == -0.1f; }, "OffsetRodaTraseira", -0.1f},
        Controle{"front suspension",
                 [](OficinaNoMenu& t) { t.mover("SuspensaoFrente", 0.3f); },
                 [](Carro& c) { return Controlador(c).frontSuspensionDistance() == 0.3f; },
                 "FrontSuspensionsDistance_", 0.3f},
        Controle{"rear suspension",
                 [](OficinaNoMenu& t) { t.mover("SuspensaoTras", 0.1f); },
                 [](Carro& c) { return Controlador(c).rearSuspensionDistance() == 0.1f; },
                 "RearSuspensionsDistance_", 0.1f},
        Controle{"front camber",
                 [](OficinaNoMenu& t) { t.mover("CambagemFrente", 7.0f); },
                 [](Carro& c) { return Controlador(c).frontCamber() == 7.0f; }, "FrontCamber_", 7.0f},
        Controle{"rear camber",
                 [](OficinaNoMenu& t) { t.mover("CambagemTras", -4.0f); },
                 [](Carro& c) { return Controlador(c).rearCamber() == -4.0f; }, "RearCamber_", -4.0f},
        Controle{"wheel metallic",
                 [](OficinaNoMenu& t) { t.mover("MetalicoRoda", 0.7f); },
                 [](Carro& c) {
                     // Looks at the first wheel renderer, while the gloss row below looks at index
                     // 3, so between them the two rows show that the wheel sliders reach more than
                     // one wheel.
                     return c.rodas.skineedMeshRendererRodas[0]->material(0).getFloat("_Metalico") == 0.7f;
                 },
                 "CorRoda_Metallic", 0.7f},
        Controle{"wheel gloss", [](OficinaNoMenu& t) { t.mover("BrilhoRoda", 0.2f); },
                 [](Carro& c) {
                     return c.rodas.skineedMeshRendererRodas[3]->material(0).getFloat("_Brilho") == 0.2f;
                 },
                 "CorRoda_Glossiness", 0.2f},
        Controle{"body metallic",
                 [](OficinaNoMenu& t) { t.mover("MetalicoCarro", 0.9f); },
                 [](Carro& c) {
                     // Index 0 here and index 2 in the gloss row, so the body sliders are seen to
                     // reach more than the first renderer of the body.
                     return c.carro.skinnedMeshRendererCarro[0]->material(0).getFloat("_Metalico") == 0.9f;
                 },
                 "CorCarro_Metallic", 0.9f},
        Controle{"body gloss", [](OficinaNoMenu& t) { t.mover("BrilhoCarro", 0.25f); },
                 [](Carro& c) {
                     return c.carro.skinnedMeshRendererCarro[2]->material(0).getFloat("_Brilho") == 0.25f;
                 },
                 "CorCarro_Glossines", 0.25f},
        Controle{"tyre size page", [](OficinaNoMenu& t) { t.pagina("TamanhoRodas", 9); },
                 [](Carro& c) { return c.rodas.FL->transform().localScale().x == c.tamanhoRodas.tamPneu[9]; },
                 "TamanhoRoda", 9},
        Controle{"wheel button",
                 [](OficinaNoMenu& t) {
                     // The wheel list is opened before Roda3 is tapped, as a player would have to
                     // do. The page row below selects a wheel through the pager instead, and both
                     // ways must end in the same key, roda_carro.
                     t.abrirCategoria("Rodas");
                     t.telefone.tocar("Roda3");
                 },
                 [](Carro& c) { return c.rodas.rodaSelecionada == 3 && c.rodas.skineedMeshRendererRodas[0]->sharedMesh; },
                 "roda_carro", 3},
        Controle{"wheel page", [](OficinaNoMenu& t) { t.pagina("Rodas", 5); },
                 [](Carro& c) { return c.rodas.rodaSelecionada == 5; }, "roda_carro", 5},
        Controle{"sound system page", [](OficinaNoMenu& t) { t.pagina("Som", 2); },
                 [](Carro& c) { return c.sonsCarro.somSelecionado == 2 && c.sonsCarro.caixaSomObj; }, "som_carro",
                 2},
        Controle{"front lining page",
                 [](OficinaNoMenu& t) { t.pagina("ForroPortaFrente", 1); },
                 [](Carro& c) { return c.portas.forrosL->transform().child(1).gameObject().activeSelf(); },
                 "somPortaFrente_carro", 1},
        Controle{"rear lining page",
                 [](OficinaNoMenu& t) { t.pagina("ForroPortaTras", 1); },
                 [](Carro& c) { return c.portas.forrosR02->transform().child(1).gameObject().activeSelf(); },
                 "somPortaTras_carro", 1},
        Controle{"engine note page", [](OficinaNoMenu& t) { t.pagina("Ronco", 3); },
                 [](Carro& c) { return c.ronco.roncoSelecionado == 3 && c.ronco.roncoObj; }, "RoncoCarro", 3},
        Controle{"interior page", [](OficinaNoMenu& t) { t.pagina("Interior", 2); },
                 [](Carro& c) { return c.texturaCarro.numTexturaCarro == 2; }, "InteriorCarro", 2},
        Controle{"decal page", [](OficinaNoMenu& t) { t.pagina("Decalque", 3); },
                 [](Carro& c) {
                     // Shows that decals are switched on, not which design is drawn; the chosen
                     // number, 3, is checked through the store.
                     return c.carro.skinnedMeshRendererCarro[0]->material(0).getFloat("_DecalquesOn") == 1;
                 },
                 "DecalqueCarro", 3},
        Controle{"flag design page", [](OficinaNoMenu& t) { t.pagina("Bandeiras", 2); },
                 [](Carro& c) { return c.portas.bandeiraFlSkinned->material(0).getFloat("_Bandeiras") == 2; },
                 "NumBandeiraCarro", 2},
        Controle{"box texture page", [](OficinaNoMenu& t) { t.pagina("CorCaixa", 6); },
                 [](Carro& c) { return c.sonsCarro.numTexturaCorCaixa == 6; }, "TexturaCaixaSomCarro", 6},
        Controle{"speaker texture page",
                 [](OficinaNoMenu& t) { t.pagina("AltoFalante", 2); },
                 [](Carro& c) { return c.sonsCarro.numTexturaAltoFalante == 2; }, "TexturaAltoFalanteCarro", 2},
        Controle{"right flag", [](OficinaNoMenu& t) { t.telefone.tocar("BntBandeiraFr"); },
                 [](Carro& c) { return c.portas.bandeiraFr->activeSelf(); }, "BandeiraCarroFr", 1},
        Controle{"left flag", [](OficinaNoMenu& t) { t.telefone.tocar("BntBandeiraFl"); },
                 [](Carro& c) { return c.portas.bandeiraFl->activeSelf(); }, "BandeiraCarroFl", 1},
        Controle{"tow hook", [](OficinaNoMenu& t) { t.telefone.tocar("BntInstalarEngate"); },
                 [](Carro& c) { return c.carro.engate && c.carro.engateTransform->activeSelf(); }, "EngateCarro", 1},
        Controle{"neon", [](OficinaNoMenu& t) { t.telefone.tocar("BntInstalarNeon"); },
                 [](Carro& c) { return c.neonCarro.neonCarroInstalado && c.neonCarro.neon->enabled(); },
                 "Neoncarro", 1},
        Controle{"LED kit", [](OficinaNoMenu& t) { t.telefone.tocar("BntInstalarLed"); },
                 [](Carro& c) { return c.sonsCarro.ledSomCarroInstalado && c.sonsCarro.ledSomCarroLigado; },
                 "LedSomcarro", 1},
        Controle{"turbo", [](OficinaNoMenu& t) { t.telefone.tocar("BntInstalarTurbo"); },
                 [](Carro& c) {
                     // The turbo is the first child of the engine-note object, so a note must
                     // already be loaded on the car for this check to have something to read.
                     return c.ronco.roncoObj->transform().child(0).gameObject().activeSelf();
                 },
                 "TurboCarro", 1},
        Controle{"all-wheel drive", [](OficinaNoMenu& t) { t.telefone.tocar("BntTracao4X4"); },
                 [](Carro& c) { return Controlador(c).driveType == vehicle::DriveType::AllWheel; }, "TracaoCarro",
                 3}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "all-wheel drive" becomes
        // "all_wheel_drive". Names must also be unique: two cases that differ only in punctuation
        // would end up the same.
        std::string nome = info.param.caso;
        // The loop variable is a reference, so the name is changed in place. The cast is needed
        // because isalnum is undefined for the negative values a plain char can hold.
        for (char& ch : nome)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return nome;
    });

// Changes the skin first and a wheel second: the new wheel must go under skin 3, and the entry for
// skin 0 must stay as it was.
TEST_F(OficinaNoMenu, StoresUnderTheSkinTheCarShows) {
    mostrarCarro(0);
    {
        engine::World::Scope scope(telefone.mundo());
        game::MenuController::Instance()->MostrarSkin(3);
    }
    telefone.frames(2);
    // Read after the skin change and before the workshop opens. Comparing with this value later
    // works whether or not the store already had an entry for skin 0.
    const auto antes = telefone.store().getInt("roda_carro0_0");
    entrar();
    // Page 4 on skin 3 of car 0 gives the key roda_carro0_3.
    pagina("Rodas", 4);
    telefone.segundos(1);
    EXPECT_EQ(telefone.store().getInt("roda_carro0_3"), 4);
    EXPECT_EQ(telefone.store().getInt("roda_carro0_0"), antes);
}

TEST_F(OficinaNoMenu, TogglesReturnToTheirFirstStateAndStoreIt) {
    mostrarCarro(0);
    entrar();
    // The first round switches the three parts on and the second switches them off. Going through
    // the whole list twice means they are on together before the first is removed, so one toggle
    // must not disturb another.
    for (const char* botao : {"BntInstalarEngate", "BntBandeiraFr", "BntBandeiraFl"}) telefone.tocar(botao);
    for (const char* botao : {"BntInstalarEngate", "BntBandeiraFr", "BntBandeiraFl"}) telefone.tocar(botao);
    telefone.frames();
    EXPECT_FALSE(carro().carro.engate);
    EXPECT_FALSE(carro().carro.engateTransform->activeSelf());
    EXPECT_FALSE(carro().portas.bandeiraFr->activeSelf());
    EXPECT_FALSE(carro().portas.bandeiraFl->activeSelf());
    // Switched off is expected as a stored 0, for example under EngateCarro0_0, in the same form
    // as the 1 for an installed part.
    for (const char* prefixo : {"EngateCarro", "BandeiraCarroFr", "BandeiraCarroFl"})
        EXPECT_EQ(telefone.store().getInt(chave(prefixo)), 0) << prefixo;
}

// Installing hides the install button and removing brings it back. The second half changes the
// store behind the workshop's back to show where the buttons take their state from.
TEST_F(OficinaNoMenu, InstallPairsShowOneButtonEach) {
    mostrarCarro(0);
    entrar();
    // Reads the object's own active flag, which says nothing about whether its parents are shown.
    auto visivel = [&](const char* nome) { return telefone.objetoDoMenu(nome).activeSelf(); };
    telefone.tocar("BntInstalarNeon");
    telefone.tocar("BntInstalarTurbo");
    EXPECT_FALSE(visivel("BntInstalarNeon"));
    EXPECT_TRUE(visivel("BntRemoverNeon"));
    EXPECT_FALSE(visivel("BntInstalarTurbo"));
    telefone.tocar("BntRemoverNeon");
    EXPECT_TRUE(visivel("BntInstalarNeon"));
    EXPECT_FALSE(visivel("BntRemoverNeon"));
    EXPECT_FALSE(carro().neonCarro.neon->enabled());
    EXPECT_EQ(telefone.store().getInt(chave("Neoncarro")), 0);

    // The pairs follow the store when the workshop checks its buttons again.
    telefone.store().setInt(chave("LedSomcarro"), 1);
    // Both values contradict what was done by taps: the turbo was installed and is now stored as
    // 0, the LED kit was not and is now stored as 1. Buttons that followed the earlier taps would
    // therefore give the wrong answer.
    telefone.store().setInt(chave("TurboCarro"), 0);
    {
        engine::World::Scope scope(telefone.mundo());
        oficina().VerificBotoes();
    }
    telefone.frames();
    // The LED pair has not changed yet: the recheck takes effect after a delay, longer than these
    // frames and shorter than the 0.25 seconds that follow. Reading the buttons sooner would give
    // the old state.
    EXPECT_TRUE(visivel("BntInstalarLed"));
    telefone.segundos(0.25);
    EXPECT_FALSE(visivel("BntInstalarLed"));
    EXPECT_TRUE(visivel("BntRemoverLed"));
    EXPECT_TRUE(visivel("BntInstalarTurbo"));
}

// The LED renderer is reached through the sound box, so replacing the box must light the new one's
// LEDs without the player installing the kit again.
TEST_F(OficinaNoMenu, ANewSoundBoxTakesOverTheLedKit) {
    mostrarCarro(0);
    entrar();
    // The kit goes in before the box is changed; the other order would not test the takeover.
    telefone.tocar("BntInstalarLed");
    pagina("Som", 3);
    telefone.frames(2);
    const Carro& c = carro();
    // An assertion that stops the test, because the next line dereferences this pointer.
    ASSERT_TRUE(c.sonsCarro.ledsSomMeshRender);
    EXPECT_TRUE(c.sonsCarro.ledsSomMeshRender->enabled());
    EXPECT_TRUE(c.sonsCarro.ledSomCarroLigado);
    EXPECT_EQ(telefone.store().getInt(chave("LedSomcarro")), 1);
}

TEST_F(OficinaNoMenu, TractionTakesOnlyItsThreeValues) {
    mostrarCarro(0);
    entrar();
    auto& label = componente<engine::Text>("TipoTracao");
    // Number stored, label shown and drive type set. These must agree for each of the three
    // values.
    const struct {
        int num;
        const char* texto;
        vehicle::DriveType tipo;
    } casos[] = {{1, "FWD", vehicle::DriveType::FrontWheel},
                 {2, "RWD", vehicle::DriveType::RearWheel},
                 {3, "4X4", vehicle::DriveType::AllWheel}};
    for (const auto& caso : casos) {
        // SetTracao is called directly, since the loop after this one needs numbers outside the
        // table. The scope is opened afresh in each pass and closes with it.
        engine::World::Scope scope(telefone.mundo());
        oficina().SetTracao(caso.num);
        EXPECT_EQ(label.text, caso.texto);
        EXPECT_EQ(carro().carro.controladorVeiculo->driveType, caso.tipo);
        EXPECT_EQ(telefone.store().getInt(chave("TracaoCarro")), caso.num);
    }
    // 0 and 4 lie just outside the accepted range of 1 to 3. The loop above ended on 3, so a
    // refused number must leave the label at 4X4 and the stored value at 3; changing the order of
    // the cases above would change what is expected here.
    for (int errado : {0, 4, -1}) {
        engine::World::Scope scope(telefone.mundo());
        oficina().SetTracao(errado);
        EXPECT_EQ(label.text, "4X4");
        EXPECT_EQ(telefone.store().getInt(chave("TracaoCarro")), 3);
    }
}

// Follows one visit from entry to exit: the car's state on entering, the timed release of its
// body, the choice of another wheel and the way out.
TEST_F(OficinaNoMenu, EnteringSetsTheCarUpForTheWorkshop) {
    mostrarCarro(0);
    entrar();
    Carro& c = carro();
    EXPECT_TRUE(c.carro.carroDentroOficina);
    EXPECT_TRUE(c.carro.controladorVeiculo->lowBeamHeadlightsOn);
    // The body is held kinematic on entry and released within 1.1 seconds, so physics does not
    // move it at first. The second check below, after the wait, needs that time to have passed.
    EXPECT_TRUE(c.carro.rigidCarro->isKinematic);
    // Nothing in this test sets the traction, so FWD is what car 0 shows with no choice made here.
    EXPECT_EQ(componente<engine::Text>("TipoTracao").text, "FWD");
    // The wheel in use is lit in the wheel list.
    const int roda = c.rodas.rodaSelecionada;
    EXPECT_TRUE(Procurar(telefone.objetoDoMenu("Roda" + std::to_string(roda)), "Selecao")->activeSelf());
    telefone.segundos(1.1);
    EXPECT_FALSE(c.carro.rigidCarro->isKinematic);

    abrirCategoria("Rodas");
    // Takes the next wheel and wraps round after the last, so the name exists whichever wheel is
    // in use. With 10 wheels and number 9 in use, (9 + 1) % 10 gives Roda0.
    const std::string outra = "Roda" + std::to_string((roda + 1) % c.rodas.qtdRodasCarro);
    telefone.tocar(outra);
    EXPECT_FALSE(Procurar(telefone.objetoDoMenu("Roda" + std::to_string(roda)), "Selecao")->activeSelf());
    EXPECT_TRUE(Procurar(telefone.objetoDoMenu(outra), "Selecao")->activeSelf());
    // Choosing a wheel puts up a blocker over the list, which is gone 1.1 seconds later. A test
    // that picks two wheels in a row has to wait for it.
    EXPECT_TRUE(telefone.objetoDoMenu("BlockClickRodas").activeSelf());
    telefone.segundos(1.1);
    EXPECT_FALSE(telefone.objetoDoMenu("BlockClickRodas").activeSelf());

    telefone.tocar("BntVoltarOficina");
    EXPECT_FALSE(c.carro.carroDentroOficina);
}

TEST_F(OficinaNoMenu, EnteringClosesTheTarp) {
    // Car 25 is used because the test needs a car with a tarp: the lines below dereference its
    // animator and collider.
    mostrarCarro(25);
    {
        engine::World::Scope scope(telefone.mundo());
        // An open tarp is kept in three places: the animator parameter, the flag on the car and
        // the collider object. They are set by hand here, and entering must reset them together,
        // or the picture, the logic and the collisions would disagree.
        carro().extraCarro.lonaAnimator->setBool("abrirLona", true);
        carro().carro._abrirLona = true;
        carro().extraCarro.boxColiderLona->setActive(true);
    }
    entrar();
    EXPECT_FALSE(carro().extraCarro.lonaAnimator->getBool("abrirLona"));
    EXPECT_FALSE(carro().carro._abrirLona);
    EXPECT_FALSE(carro().extraCarro.boxColiderLona->activeSelf());
}

// A car and skin with the controls expected to be usable on them.
struct Disponibilidade {
    const char* caso;
    int idCarro;
    int skin;
    bool categorias;  // wheels, sound, linings, engine note, neon
    // Kept apart from the other categories because a skin can block the sound system alone, as
    // skin 2 of car 1 does.
    bool som;
    bool engate;
    bool decalque;
    bool forroTras;
};

class Disponiveis : public OficinaNoMenu, public ::testing::WithParamInterface<Disponibilidade> {};

TEST_P(Disponiveis, FollowTheCarAndItsSkin) {
    const Disponibilidade& d = GetParam();
    mostrarCarro(d.idCarro);
    // Skin 0 needs no change, as the rows with 0 test the car as it is first shown. Another skin
    // is put on before entering, so that the workshop opens with it already in place.
    if (d.skin != 0) {
        engine::World::Scope scope(telefone.mundo());
        game::MenuController::Instance()->MostrarSkin(d.skin);
    }
    telefone.frames(2);
    entrar();
    // These four buttons share one expected value. The rest are checked one by one because they
    // vary on their own.
    for (const char* categoria : {"BntCategoriaRodas", "BntCategoriaForroPortaFrente", "BntCategoriaRonco",
                                  "BntInstalarNeon"})
        EXPECT_EQ(botao(categoria).interactable, d.categorias) << d.caso << ": " << categoria;
    EXPECT_EQ(botao("BntCategoriaSom").interactable, d.som) << d.caso;
    EXPECT_EQ(botao("BntInstalarEngate").interactable, d.engate) << d.caso;
    // The decal button is hidden when unavailable, while the others stay visible and stop
    // responding; hence activeSelf here and interactable elsewhere.
    EXPECT_EQ(telefone.objetoDoMenu("BntCategoriaDecalque").activeSelf(), d.decalque) << d.caso;
    EXPECT_EQ(botao("BntCategoriaForroPortaTras").interactable, d.forroTras) << d.caso;
}

// The rows for car 1 differ only in sound: available on skins 0 and 3, blocked on skin 2. The tow
// truck is the reverse of the usual car, with the hitch as its one available item.
INSTANTIATE_TEST_SUITE_P(
    Oficina, Disponiveis,
    ::testing::Values(Disponibilidade{"four_door_car", 0, 0, true, true, true, true, true},
                      Disponibilidade{"no_hitch_no_decal", 1, 0, true, true, false, false, false},
                      Disponibilidade{"skin_2_blocks_the_trunk", 1, 2, true, false, false, false, false},
                      Disponibilidade{"other_skin_of_that_car", 1, 3, true, true, false, false, false},
                      Disponibilidade{"tow_truck", 200, 0, false, false, true, false, false}),
    [](const auto& info) { return std::string(info.param.caso); });

// The buttons belong to the menu and are shared by the cars, so whatever the tow truck disables
// has to be enabled again when another car enters.
TEST_F(OficinaNoMenu, ATowTruckDoesNotLeaveTheNextCarDisabled) {
    mostrarCarro(200);
    entrar();
    telefone.tocar("BntVoltarOficina");
    mostrarCarro(0);
    entrar();
    EXPECT_TRUE(botao("BntCategoriaRodas").interactable);
    EXPECT_TRUE(botao("BntCategoriaSom").interactable);
}

TEST_F(OficinaNoMenu, SoundBoxPaintButtonsFollowTheInstalledBox) {
    mostrarCarro(0);
    entrar();
    // Page 0 of this category means no sound system, which gives a known start whatever the car
    // had installed.
    pagina("Som", 0);
    telefone.frames(2);
    telefone.segundos(0.3);
    EXPECT_FALSE(botao("BntPintarSom").interactable) << "no sound system, nothing to paint";

    // Box 1 has a box, a horn and a cone to paint; box 2 only its box.
    const struct {
        // The box number, followed by the paint categories that should respond for it.
        int som;
        bool caixa, corneta, twister, altoFalante;
    } casos[] = {{1, true, true, false, true}, {2, true, false, false, false}};
    for (const auto& caso : casos) {
        pagina("Som", caso.som);
        // The buttons are rechecked with a short delay after the box changes, so reading them at
        // once could show the state for the previous box.
        telefone.segundos(0.3);
        // Stops the test if the paint group is closed to this box, since the next line taps that
        // button to reach the four categories.
        ASSERT_TRUE(botao("BntPintarSom").interactable) << caso.som;
        telefone.tocar("BntPintarSom");
        EXPECT_EQ(botao("BntCategoriaCorCaixa").interactable, caso.caixa) << caso.som;
        EXPECT_EQ(botao("BntCategoriaCorCorneta").interactable, caso.corneta) << caso.som;
        EXPECT_EQ(botao("BntCategoriaCorTwister").interactable, caso.twister) << caso.som;
        EXPECT_EQ(botao("BntCategoriaAltoFalante").interactable, caso.altoFalante) << caso.som;
    }
}

TEST_F(OficinaNoMenu, RepairClearsTheDamage) {
    mostrarCarro(0);
    entrar();
    Carro& c = carro();
    for (const char* p : {"fd", "bd", "ld", "rd", "Impacto"}) c.carro.animatorCarro->setBool(p, true);
    // The damage is held on the second material of each body renderer, apart from the animator
    // flags for the dents. Both are set by hand, so the repair is tested without a crash.
    for (auto& r : c.carro.skinnedMeshRendererCarro) r->material(1).setFloat("_Dano", 1);
    telefone.tocar("BntArrumarCarro");
    for (const char* p : {"fd", "bd", "ld", "rd", "Impacto"}) EXPECT_FALSE(c.carro.animatorCarro->getBool(p)) << p;
    for (auto& r : c.carro.skinnedMeshRendererCarro) EXPECT_EQ(r->material(1).getFloat("_Dano"), 0);
}

TEST_F(OficinaNoMenu, DoorTogglesOpenTheRearDoorsOnlyOnFourDoorCars) {
    for (int id : {0, 1}) {
        mostrarCarro(id);
        entrar();
        alternar("TogglePortas", true);
        const engine::Animator& a = *carro().carro.animatorCarro;
        EXPECT_TRUE(a.getBool("portaFL") && a.getBool("portaFR")) << id;
        // The two rear doors must be open together exactly when the car has four doors. Comparing
        // the two booleans lets the same line serve both cars.
        EXPECT_EQ(a.getBool("portaRL") && a.getBool("portaRR"), carro().portas.qtdPortas == 4) << id;
        // Closes the doors and leaves the workshop, so the next car is put on the stand from the
        // menu as in a new visit.
        alternar("TogglePortas", false);
        telefone.tocar("BntVoltarOficina");
    }
}

TEST_F(OficinaNoMenu, TheTrunkSliderOpensTheTrunk) {
    mostrarCarro(0);
    entrar();
    mover("AbrirPortaMala", 0.8f);
    EXPECT_FLOAT_EQ(carro().carro.animatorCarro->getFloat("mala"), 0.8f);
    // The camera slider passes its value straight on as the field of view: 35 on the slider is 35
    // on the orbit camera.
    mover("DistanciaCamera", 35);
    EXPECT_EQ(componente<engine::OrbitCamera>("CamCarro").fieldOfView, 35);
}

// The first two flags set up the case, the other three are what must follow from it.
struct Ronco {
    const char* caso;
    bool musicaLigada;
    bool teste;
    bool musicaTocando;
    bool notaAtiva;
    // Tells which kind of revolution source should be enabled: the slider kind during the test,
    // the other kinds once it ends.
    bool sliderComanda;
};

class TesteRonco : public OficinaNoMenu, public ::testing::WithParamInterface<Ronco> {};

TEST_P(TesteRonco, SwapsTheMenuMusicForTheEngineNote) {
    const Ronco& r = GetParam();
    // Stored before the workshop is entered, so the setting is in place when the test of the note
    // starts and ends.
    telefone.store().setInt(game::Oficina::kMusicMenu, r.musicaLigada ? 1 : 0);
    mostrarCarro(0);
    entrar();
    telefone.segundos(0.5);
    {
        engine::World::Scope scope(telefone.mundo());
        // Started by hand in each case, even with the setting off. Silence afterwards therefore
        // comes from the toggle and not from music that was never playing.
        oficina().musicMenu->play();
    }
    alternar("ToggleTestarRonco", true);
    // The test is switched on first in each case, so the cases that expect it to be over go
    // through a real start and stop.
    if (!r.teste) alternar("ToggleTestarRonco", false);
    telefone.frames();
    Carro& c = carro();
    EXPECT_EQ(oficina().musicMenu->isPlaying(), r.musicaTocando) << r.caso;
    EXPECT_EQ(c.ronco.roncos->activeSelf(), r.notaAtiva) << r.caso;
    ASSERT_TRUE(c.ronco.roncoObj);
    // A source is enabled when being of the slider kind matches the expected flag. During the test
    // the flag is true, so the slider source gives true == true and runs while the others stop;
    // after it the flag is false and the result turns round.
    for (auto* fonte : c.ronco.roncoObj->getComponents<engine::RevolutionSource>())
        EXPECT_EQ(fonte->enabled(), (fonte->kind() == engine::RevolutionSource::Kind::Slider) == r.sliderComanda)
            << r.caso;
}

// The four combinations of setting and test. Music plays in one of them: the test has ended and
// the setting is on.
INSTANTIATE_TEST_SUITE_P(Oficina, TesteRonco,
                         ::testing::Values(Ronco{"test_with_music", true, true, false, true, true},
                                           Ronco{"test_ends_with_music", true, false, true, false, false},
                                           Ronco{"test_without_music", false, true, true, true, true},
                                           Ronco{"test_ends_without_music", false, false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.caso); });

}  // namespace

namespace {

// Both flags fitted in an earlier visit: starting the menu car must keep the right one too.
TEST(BandeirasDoCarroDoMenu, BothStoredFlagsSurviveTheMenusStart) {
    // Makes its own phone instead of using the fixture, whose SetUp opens the menu at once; here
    // the store has to be filled before that happens.
    garagem_test::TelefoneConteudo telefone;
    telefone.store().setInt("carro", 0);
    // The keys are for car 0 on skin 0, the car named by the line above.
    telefone.store().setInt("BandeiraCarroFl0_0", 1);
    telefone.store().setInt("BandeiraCarroFr0_0", 1);
    telefone.abrirMenu();
    engine::World::Scope scope(telefone.mundo());
    const Carro& c = *game::MenuController::Instance()->carroScript;
    EXPECT_TRUE(c.portas.bandeiraFl->activeSelf());
    EXPECT_TRUE(c.portas.bandeiraFr->activeSelf());
    // The stored value is checked too, because a start that toggled the flag instead of applying
    // it would write 0 here.
    EXPECT_EQ(telefone.store().getInt("BandeiraCarroFr0_0"), 1);
}

}  // namespace
