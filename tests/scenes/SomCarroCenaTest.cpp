// The driving HUD's music-source buttons choose each of the car's three sources:
// the file list, the radio and the single file.

#include <gtest/gtest.h>

#include <string>

#include "game/Game/GameController.h"
#include "platform/KeyValueStore.h"
#include "support/NaTela.h"
#include "support/SalaOnline.h"

namespace {

using garagem_test::SalaOnline;
using garagem_test::TelefoneConteudo;

TEST(SomCarroCena, EachSourceButtonAtTheWheelChoosesItsSource) {
    SalaOnline sala(1);
    TelefoneConteudo& t = sala.entrar({"Som", 0, 1, "azul"});
    {
        engine::World::Scope scope(t.mundo());
        game::Carro& carro = *sala.carroProprio(t);
        // Puts the character at the point outside the driver's door instead of walking there; the
        // frames that follow give the game time to offer the get-in button.
        sala.personagemProprio(t)->transform().setPosition(carro.player.posPlayerMotoristaFora->transform().position());
    }
    sala.frames(10);
    ASSERT_TRUE(garagem_test::TocarNaTela(t.mundo(), "BntEntrarCarro"));
    sala.frames(10);
    // The key is read with 0 as its default, which none of the three sources uses, so an unsaved
    // choice fails. Each tap also asks for another source than the one before, so a value left
    // over from the previous round fails too.
    for (int som : {3, 1, 2}) {
        const std::string botao = "BntSom" + std::to_string(som);
        ASSERT_TRUE(garagem_test::TocarNaTela(t.mundo(), botao)) << botao;
        sala.frames(1);
        EXPECT_EQ(t.store().getInt(game::GameController::kNumPlayerMusica, 0), som) << botao;
    }
    EXPECT_FALSE(garagem_test::TocarNaTela(t.mundo(), "BntSom0")) << "a button for no source";
}

}  // namespace
