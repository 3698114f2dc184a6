// The music screen of the game scene, used as a player uses it: a typed path that
// leads nowhere drops the file shown before and says so; pause and play go on from
// the place; a file chosen while another is paused plays from its own start.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "game/Music/GUIPlaySingleFile.h"
#include "platform/AudioFilePlayer.h"
#include "support/NaTela.h"
#include "support/SalaOnline.h"
#include "support/TelefoneConteudo.h"
#include "support/TempFolder.h"

namespace {

using garagem_test::BotaoNaTela;
using garagem_test::SalaOnline;
using garagem_test::TelefoneConteudo;
using garagem_test::TocarNaTela;

// Works the music screen through taps, the file picker and typed paths, then compares what the
// player does with the texts and buttons shown. The fixture puts one phone in the map and finds
// the screen and its player there; a test loads a file with escolher or digitar, presses buttons
// with tocar, and lets time pass through sala.
class TelaMusica : public ::testing::Test {
protected:
    TelaMusica() : t(sala.entrar({"jogador1"})) {
        tela = t.mundo().scenes().findObjectOfType<game::GUIPlaySingleFile>();
        if (tela) player = tela->Player.get();
    }
    // Checked here and not in the constructor, where ASSERT cannot be used; a failure here keeps
    // the test body from running.
    void SetUp() override { ASSERT_TRUE(tela && player); }

    // The picker answers with the shipped music file.
    void escolher() {
        ASSERT_TRUE(TocarNaTela(t.mundo(), "BntEscolherMusica"));
        sala.frames(2);
        // Paths compare piece by piece as text, so the expected one is normalised first: "a/../b"
        // would not equal "b".
        ASSERT_EQ(std::filesystem::path(player->record()->path),
                  garagem_test::ConteudoReal()->musica.lexically_normal());
    }
    void digitar(const std::string& caminho) {
        engine::World::Scope scope(t.mundo());
        auto* campo = sala.objetoDoMapa(t, "CaminhoMusica")->getComponent<engine::InputField>();
        campo->focused = true;
        campo->text = caminho;
        // Ending the edit hands the text over, so it comes after the text is set.
        campo->endEdit();
    }
    void tocar(const char* botao) { ASSERT_TRUE(TocarNaTela(t.mundo(), botao)) << botao << " is not on screen"; }

    SalaOnline sala;
    TelefoneConteudo& t;
    game::GUIPlaySingleFile* tela = nullptr;
    platform::AudioFilePlayer* player = nullptr;
};

TEST_F(TelaMusica, ATypedPathThatLeadsNowhereDropsTheFileShownBeforeAndSaysSo) {
    // Both passes share one screen, so the second also shows that a file can be chosen after a
    // failed path.
    for (const bool tocando : {false, true}) {
        SCOPED_TRACE(tocando ? "while the chosen file plays" : "after choosing a file");
        escolher();
        if (tocando) tocar("BntPlayMusica");
        EXPECT_EQ(player->isPlaying(), tocando);
        digitar("/nao/existe/musica.wav");
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(tela->ErrorText->text, game::GUIPlaySingleFile::kArquivoNaoEncontrado);
        EXPECT_EQ(tela->Path->text, "/nao/existe/musica.wav");
        EXPECT_EQ(BotaoNaTela(t.mundo(), "BntPlayMusica"), nullptr) << "play is offered with no file to play";
        EXPECT_FALSE(BotaoNaTela(t.mundo(), "BntPauseMusica"));
        // Checked again after two frames, in case playback starts late.
        sala.frames(2);
        EXPECT_FALSE(player->isPlaying());
    }
}

TEST_F(TelaMusica, PauseKeepsThePlaceAndPlayGoesOnFromIt) {
    escolher();
    tocar("BntPlayMusica");
    sala.segundos(1);
    tocar("BntPauseMusica");
    const double onde = player->elapsed();
    EXPECT_GT(onde, 0.5);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(BotaoNaTela(t.mundo(), "BntPauseMusica"));
    EXPECT_TRUE(BotaoNaTela(t.mundo(), "BntStopMusica"));
    sala.segundos(1);
    // Compared exactly: a paused second must not move the place at all.
    EXPECT_EQ(player->elapsed(), onde);

    tocar("BntPlayMusica");
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(BotaoNaTela(t.mundo(), "BntPlayMusica"));
    EXPECT_TRUE(BotaoNaTela(t.mundo(), "BntPauseMusica"));
    sala.frames(6);
    EXPECT_GT(player->elapsed(), onde);
    // With a pause at about 1 s, the place must now lie between 1 and 1.2. Starting over would
    // give about 0.1, and counting the paused second about 2.
    EXPECT_LT(player->elapsed(), onde + 0.2);

    tocar("BntStopMusica");
    EXPECT_EQ(player->elapsed(), 0);
    EXPECT_TRUE(BotaoNaTela(t.mundo(), "BntPlayMusica"));
}

TEST_F(TelaMusica, AFileChosenWhileAnotherIsPausedPlaysFromItsOwnStart) {
    garagem_test::TempFolder pasta;
    const std::filesystem::path outra = pasta.path() / "outra.wav";
    // The copy has the same sound, so only the path and the place tell the two files apart.
    std::filesystem::copy_file(garagem_test::ConteudoReal()->musica, outra);
    escolher();
    tocar("BntPlayMusica");
    sala.segundos(1);
    tocar("BntPauseMusica");
    digitar(outra.string());
    EXPECT_EQ(tela->ErrorText->text, "");
    tocar("BntPlayMusica");
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->record()->path, outra.string());
    // No frames run since play was tapped, so a fresh start is near 0, while the paused file would
    // stand at about 1 s.
    EXPECT_LT(player->elapsed(), 0.1) << "the paused file went on instead of the chosen one";
}

}  // namespace
