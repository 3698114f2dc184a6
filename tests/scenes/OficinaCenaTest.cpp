// The workshop's engine-note test in the menu scene, tapped as a player does: the
// menu has one menu music, which the test silences and brings back, or leaves off
// when the player switched it off in the options.

#include <gtest/gtest.h>

#include <set>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "game/Menu/OpceosController.h"
#include "support/NaTela.h"
#include "support/TelefoneConteudo.h"

namespace {

using garagem_test::TelefoneConteudo;
using garagem_test::TocarNaTela;

std::set<const engine::AudioSource*> Tocando(engine::World& mundo) {
    std::set<const engine::AudioSource*> tocando;
    for (const engine::AudioSource* s : mundo.scenes().findObjectsOfType<engine::AudioSource>())
        if (s->isPlaying()) tocando.insert(s);
    return tocando;
}

TEST(OficinaCena, TheEngineNoteTestSilencesTheOneMenuMusicAndBringsItBackOnlyWhenItIsOn) {
    for (const bool musica : {true, false}) {
        SCOPED_TRACE(musica ? "menu music on" : "menu music off");
        TelefoneConteudo t;
        t.abrirMenu();
        // The preview car's engine note is muted half a second after the menu starts.
        t.segundos(1);
        engine::World::Scope scope(t.mundo());
        const auto* opcoes = t.mundo().scenes().findObjectOfType<game::OpceosController>();
        ASSERT_NE(opcoes, nullptr);
        const engine::AudioSource& musicaMenu = *opcoes->musicMenu.audioSource;
        if (!musica) {
            ASSERT_TRUE(TocarNaTela(t.mundo(), "BntOpcoes"));
            ASSERT_TRUE(TocarNaTela(t.mundo(), "BntMusicMenu0"));
            ASSERT_TRUE(TocarNaTela(t.mundo(), "BntFecharOpcoes"));
        }
        EXPECT_EQ(musicaMenu.isPlaying(), musica);
        const std::set<const engine::AudioSource*> antes = Tocando(t.mundo());

        ASSERT_TRUE(TocarNaTela(t.mundo(), "BntEditarCarro"));
        auto* teste = t.objetoDoMenu("ToggleTestarRonco").getComponent<engine::Toggle>();
        ASSERT_NE(teste, nullptr);
        ASSERT_TRUE(teste->isActiveAndEnabled()) << "the workshop did not open";
        teste->setIsOn(true);
        t.frames(2);
        EXPECT_FALSE(musicaMenu.isPlaying()) << "the menu music plays on under the engine note";

        teste->setIsOn(false);
        t.frames(2);
        EXPECT_EQ(musicaMenu.isPlaying(), musica);
        EXPECT_EQ(Tocando(t.mundo()), antes) << "the menu plays other music after the test than before it";
    }
}

}  // namespace
