// The options screen as a player reaches it: its button on the menu and on the
// game screen opens the panel, the panel's privacy button brings up the ad SDK's
// privacy form and its close button shuts it; in the game, each resolution button
// sets the orbit divisor of the driving camera.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "game/Game/GameController.h"
#include "game/Menu/OpceosController.h"
#include "platform/ScriptedAdsPrimary.h"
#include "support/NaTela.h"
#include "support/SalaOnline.h"
#include "support/TelefoneConteudo.h"

namespace {

using garagem_test::SalaOnline;
using garagem_test::TelefoneConteudo;
using garagem_test::TocarNaTela;

// Looks the panel up from the options controller's own object. Null covers both a scene without
// the controller and one without the panel, so the test asserts before using it. It is fetched
// before the opening tap, so the lookup has to find the panel while it is still closed.
engine::GameObject* PainelOpcoes(engine::World& mundo) {
    engine::World::Scope scope(mundo);
    auto* opcoes = mundo.scenes().findObjectOfType<game::OpceosController>();
    return opcoes ? garagem_test::Procurar(opcoes->gameObject(), "PainelOpcoes") : nullptr;
}

TEST(OpcoesCena, ItsButtonOpensThePanelWhosePrivacyButtonAsksTheAdsAndWhoseCloseButtonShutsIt) {
    struct Caso {
        const char* tela;
        std::function<TelefoneConteudo&()> abrir;
    };
    // The owners stand outside the openers because each opener returns a reference into what it
    // built. The phone must live until its case has finished.
    std::unique_ptr<TelefoneConteudo> menu;
    std::unique_ptr<SalaOnline> sala;
    const Caso casos[] = {
        {"menu",
         [&]() -> TelefoneConteudo& {
             menu = std::make_unique<TelefoneConteudo>();
             menu->abrirMenu();
             return *menu;
         }},
        {"game screen",
         [&]() -> TelefoneConteudo& {
             sala = std::make_unique<SalaOnline>();
             return sala->entrar({"jogador1"});
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tela);
        TelefoneConteudo& t = caso.abrir();
        engine::GameObject* painel = PainelOpcoes(t.mundo());
        ASSERT_NE(painel, nullptr);
        EXPECT_FALSE(painel->activeSelf());
        // The tap is real: were the button usable here, it would be clicked as well as failing the
        // expectation.
        EXPECT_FALSE(TocarNaTela(t.mundo(), "BntQualidade1")) << "an option is on screen before the panel opens";

        ASSERT_TRUE(TocarNaTela(t.mundo(), "BntOpcoes"));
        EXPECT_TRUE(painel->activeSelf());
        EXPECT_TRUE(TocarNaTela(t.mundo(), "BntQualidade1"));
        // The default of -1 is no value a tap stores here, so a choice that was never saved cannot
        // pass for 1.
        EXPECT_EQ(t.store().getInt("Qualidade", -1), 1);

        auto& anuncios = dynamic_cast<platform::ScriptedAdsPrimary&>(*t.mundo().service<platform::AdsPrimary>());
        // Counted before and after the tap, so a form shown earlier, for instance while the phone
        // started, does not disturb the check.
        const std::size_t antes = anuncios.count("privacy options shown");
        EXPECT_TRUE(TocarNaTela(t.mundo(), "BntPrivacidade"));
        EXPECT_EQ(anuncios.count("privacy options shown"), antes + 1);

        EXPECT_TRUE(TocarNaTela(t.mundo(), "BntFecharOpcoes"));
        EXPECT_FALSE(painel->activeSelf());
    }
}

TEST(OpcoesCena, EachResolutionButtonSetsTheDrivingCamerasOrbitDivisor) {
    SalaOnline sala;
    TelefoneConteudo& t = sala.entrar({"jogador1"});
    const vehicle::VehicleCamera* camera = [&] {
        engine::World::Scope scope(t.mundo());
        return game::GameController::instance()->camVeiculo.get();
    }();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(TocarNaTela(t.mundo(), "BntOpcoes"));
    // Neighbouring rows expect different divisors, so a button that does nothing leaves the last
    // value and fails. Button 0 comes twice: the first 200 could already be the starting value,
    // while the second must bring the camera down from 1000.
    const struct {
        const char* botao;
        float sensibilidade;
    } casos[] = {{"BntResolucao0", 200},
                 {"BntResolucao2", 600},
                 {"BntResolucao1", 400},
                 {"BntResolucao3", 1000},
                 {"BntResolucao0", 200}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.botao);
        ASSERT_TRUE(TocarNaTela(t.mundo(), caso.botao));
        EXPECT_EQ(camera->sensibilidade, caso.sensibilidade);
    }
}

}  // namespace
