// The saved choices as the game scene reads them: a stored character, car or
// character skin with no template or mesh still puts the player in the room, with
// the fallback stored back.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/GameController.h"
#include "scenes/CenaMapaNovo.h"
#include "support/TelefoneConteudo.h"

namespace {

using garagem_test::SalaConteudo;
using garagem_test::TelefoneConteudo;

TEST(EscolhasNaSala, AStoredChoiceWithoutATemplateFallsBackAndTheLoadingCoverLifts) {
    struct Caso {
        // What the store holds before the scene loads; the fields below are what must come of it.
        int player, carro, skinPersonagem;
        int playerCriado, carroCriado;
        std::optional<int> skinCriada;  // none: a playable NPC loads no saved look
    };
    // The second case stores character 50, car -3 and look 9 and ends with 0 for each; in the
    // third the character and the look fall back while car 17 stays. The last keeps its three
    // values, so a fallback that ran regardless would fail.
    const Caso casos[] = {
        {7, 999, 0, 0, 0, 0},      {50, -3, 9, 0, 0, 0},          {-1, 17, -2, 0, 17, 0},
        {101, 200, 0, 101, 200, {}}, {3, 2, 4, 3, 2, 4},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << "character " << caso.player << " car " << caso.carro << " skin "
                                        << caso.skinPersonagem);
        SalaConteudo sala(1);
        TelefoneConteudo& t = sala.telefone(0);
        t.store().setInt("Player", caso.player);
        t.store().setInt("carro", caso.carro);
        // The look is stored under the character that will be created, not the one asked for: with
        // 50 stored, the key ends in 0, and that is the entry the fallback character reads.
        t.store().setInt("SkinPersonagem_" + std::to_string(caso.playerCriado), caso.skinPersonagem);
        t.mundo().scenes().loadScene(scenes::kCenaMapaNovo);
        t.terminarCarregamento();
        sala.frames(10);

        // The instance calls take no world, so the scope has to name this phone's before they are
        // made.
        engine::World::Scope scope(t.mundo());
        const game::PersonagemController* personagem = game::PersonagemController::instance();
        ASSERT_NE(personagem, nullptr) << "no character was created";
        EXPECT_EQ(personagem->idPlayer, caso.playerCriado);
        const game::Carro* carro = game::Carro::Instance();
        ASSERT_NE(carro, nullptr) << "no car was created";
        EXPECT_EQ(carro->carro.idCarro, caso.carroCriado);
        const game::GameController* jogo = game::GameController::instance();
        ASSERT_NE(jogo, nullptr);
        EXPECT_FALSE(jogo->loadingFake->activeSelf()) << "the loading cover stays up";
        EXPECT_EQ(t.save().GetPlayerEscolhido(), caso.playerCriado);
        EXPECT_EQ(t.save().GetCarroEscolhido(), caso.carroCriado);
        if (caso.skinCriada) {
            EXPECT_EQ(personagem->personagem.numMeshSkinEscolhido, *caso.skinCriada);
            EXPECT_EQ(t.save().GetSkinPersonagem(caso.playerCriado), *caso.skinCriada);
        }
    }
}

}  // namespace
