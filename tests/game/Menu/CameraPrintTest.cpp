// Photo mode and the driving interface around getting into a car, in "MapaNovo".

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "game/Menu/CameraPrint.h"
#include "scenes/CenaMapaNovo.h"
#include "support/TelefoneConteudo.h"

namespace {

using game::CameraPrint;
using game::ObjetoMenu;

// Starts each test in the loaded driving scene with its CameraPrint at hand. The tests call its
// show and hide methods, then compare the active flags of a fixed list of objects.
class Interface : public ::testing::Test {
protected:
    Interface() {
        telefone.mundo().scenes().loadScene(scenes::kCenaMapaNovo);
        // Loading is finished before the singleton is looked up, because print has to come from
        // the new scene.
        telefone.terminarCarregamento();
        engine::World::Scope scope(telefone.mundo());
        print = CameraPrint::Instance();
    }
    // The result keeps the order of the arguments. It reads each object's own flag, so a hidden
    // parent does not change it.
    static std::vector<bool> Visiveis(std::initializer_list<const ObjetoMenu*> objetos) {
        std::vector<bool> v;
        for (const ObjetoMenu* o : objetos) v.push_back((*o)->activeSelf());
        return v;
    }
    // The expected vectors below depend on this order: position 1 is the driving buttons, position
    // 5 the logo and position 6 abrir_OpVeiculo.
    std::vector<bool> carro() {
        const auto& c = print->carro;
        return Visiveis({&c.dashboard, &c.controllerButtons, &c.bntPrint, &c.canvasGeral, &c.canvasLocaisMapa,
                         &c.bntLogo, &c.abrir_OpVeiculo});
    }

    garagem_test::TelefoneConteudo telefone;
    CameraPrint* print = nullptr;
};

TEST_F(Interface, PhotoModeHidesTheDrivingInterfaceAndShowsTheLogoUntilPressedAgain) {
    ASSERT_NE(print, nullptr);
    print->EsconderMostrarUI();
    // The logo flag moves opposite to the first five, while abrir_OpVeiculo stays on through both
    // presses.
    EXPECT_EQ(carro(), (std::vector<bool>{false, false, false, false, false, true, true}));
    print->EsconderMostrarUI();
    EXPECT_EQ(carro(), (std::vector<bool>{true, true, true, true, true, false, true}));
}

TEST_F(Interface, PhotoModeOnFootTakesTheOnFootControls) {
    const auto& p = print->player;
    print->EsconderMostrarUIPlayer();
    EXPECT_EQ(Visiveis({&p.canvasGeral, &p.canvasLocaisMapa, &p.bntPrint, &p.cams, &p.jumpButtom, &p.joystickRegion,
                        &p.bntLogo}),
              (std::vector<bool>{false, false, false, false, false, false, true}));
    EXPECT_TRUE(print->esconderUI);
}

TEST_F(Interface, APassengerSeesTheDashboardButNotTheDrivingControls) {
    print->DesativarBotoesAoEntrarNoCarro();
    // The first step turns off six objects, the logo included. The passenger step then brings back
    // all but controllerButtons and the logo, and turns abrir_OpVeiculo off; the driver step turns
    // on the two objects the passenger lacks.
    EXPECT_EQ(carro(), (std::vector<bool>{false, false, false, false, false, false, true}));
    print->AtivarBotoesAoEntrarCarona();
    EXPECT_EQ(carro(), (std::vector<bool>{true, false, true, true, true, false, false}));
    print->AtivarBotoesAoEntrar();
    EXPECT_EQ(carro(), (std::vector<bool>{true, true, true, true, true, false, true}));
}

}  // namespace
