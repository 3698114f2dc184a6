// The music screen with the device's picker and the audio file player: choosing,
// playing the shipped file to its end, errors, the texts, and where links lead.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Music/GUIPlaySingleFile.h"
#include "platform/Application.h"
#include "platform/AudioFilePlayer.h"
#include "platform/FilePicker.h"
#include "support/TempFolder.h"

namespace {

using game::GUIPlaySingleFile;

// The music file that ships with the content, so the tests play what the game itself offers.
const std::string kBatida = std::string(GARAGEM_CONTENT_DIR) + "/musicas/batida.wav";

class Tela : public ::testing::Test {
protected:
    // Application and picker are provided before the screen is built, so it can find them. The
    // player sits beside its audio source on an object outside the screen, and the screen knows it
    // only by reference.
    Tela() {
        engine::World::Scope scope(mundo);
        app = &mundo.provide(std::make_unique<platform::Application>(mundo, platform::Application::Settings{}));
        picker = &mundo.provide(std::make_unique<platform::FilePicker>(mundo));
        engine::SceneManager& cenas = mundo.scenes();
        engine::GameObject& fonte = cenas.create("MusicaArquivo");
        fonte.addComponent<engine::AudioSource>();
        player = &fonte.addComponent<platform::AudioFilePlayer>();
        engine::GameObject& raiz = cenas.build("GUIPlaySingleFile", [&](engine::GameObject& r) {
            auto& g = r.addComponent<GUIPlaySingleFile>();
            g.Player = *player;
            auto botao = [&](const char* nome) -> engine::Button& {
                return cenas.create(nome, &r).addComponent<engine::Button>();
            };
            auto texto = [&](const char* nome) -> engine::Text& {
                return cenas.create(nome, &r).addComponent<engine::Text>();
            };
            g.PlayButton = botao("Play");
            g.StopButton = botao("Stop");
            g.PauseButton = botao("Pause");
            g.Button = botao("Escolher");
            g.ButtonText = texto("EscolherTexto");
            auto& imagem = cenas.create("Capa", &r).addComponent<engine::Image>();
            // An unusual colour, so that its return after playback shows the original was
            // remembered and not replaced by a default.
            imagem.color = {0.2f, 0.3f, 0.4f, 1};
            g.MainImage = imagem;
            g.Position = cenas.create("Posicao", &r).addComponent<engine::Slider>();
            g.TagAreaDesc = texto("TagAreaDesc");
            g.TagArea = texto("TagArea");
            g.TurntableAreaDesc = texto("TurntableAreaDesc");
            g.TurntableArea = texto("TurntableArea");
            g.ErrorText = texto("ErrorText");
            g.Path = cenas.create("Path", &r).addComponent<engine::InputField>();
        });
        tela = raiz.getComponent<GUIPlaySingleFile>();
        // Lets the screen start, so its buttons and texts are already set when a test begins.
        mundo.runFrames(1);
    }

    // The picker answers with what is in answer, so that is set before the dialog is opened; an
    // empty value plays the cancel. The frame afterwards lets the result reach the screen.
    void escolher(std::optional<std::string> arquivo) {
        picker->answer = std::move(arquivo);
        {
            engine::World::Scope scope(mundo);
            tela->SelectFile();
        }
        mundo.runFrames(1);
    }

    // Makes the world current for calls that come from the test and not from a frame.
    void noMundo(const std::function<void()>& f) {
        engine::World::Scope scope(mundo);
        f();
    }

    // Owns everything the pointers below refer to, so they are good for as long as the fixture
    // lives.
    engine::World mundo{"telefone"};
    platform::Application* app = nullptr;
    platform::FilePicker* picker = nullptr;
    platform::AudioFilePlayer* player = nullptr;
    GUIPlaySingleFile* tela = nullptr;
};

TEST_F(Tela, StartsStoppedWithNothingToPlay) {
    // The play button stays visible but cannot be pressed until there is a file.
    EXPECT_FALSE(tela->PlayButton->interactable);
    EXPECT_TRUE(tela->PlayButton->gameObject().activeSelf());
    EXPECT_FALSE(tela->StopButton->gameObject().activeSelf());
    EXPECT_EQ(tela->TagAreaDesc->text, "Stopped");
    // Four fixed labels, one a line. TurntableArea carries the values in the same order, so the
    // lines of the two texts have to match.
    EXPECT_EQ(tela->TurntableAreaDesc->text, "Position:\nDuration:\nElapsed:\nRemaining:");
    EXPECT_EQ(tela->ErrorText->text, "");
}

TEST_F(Tela, ThePickerAsksForAudioFilesAndACancelKeepsThePreviousFile) {
    escolher(kBatida);
    // Checked first because the next line takes the first dialog by index.
    ASSERT_EQ(picker->dialogs().size(), 1u);
    const platform::FileDialog& d = picker->dialogs()[0];
    EXPECT_EQ(d.title, "Select Audio File");
    ASSERT_EQ(d.filters.size(), 1u);
    EXPECT_EQ(d.filters[0].name, "Audio Files");
    EXPECT_EQ(d.filters[0].extensions,
              (std::vector<std::string>{"mp3", "ogg", "xm", "it", "mod", "s3m", "aif", "wav"}));
    const std::string escolhido = tela->Path->text;
    // Compared as paths against the normalised form, so a different spelling of the same path does
    // not fail the test.
    EXPECT_EQ(std::filesystem::path(escolhido), std::filesystem::path(kBatida).lexically_normal());
    EXPECT_TRUE(tela->PlayButton->interactable);
    escolher(std::nullopt);
    EXPECT_EQ(tela->Path->text, escolhido);
    // After a cancel, the field and the player must both still name the earlier file.
    EXPECT_EQ(player->record()->path, escolhido);
    EXPECT_TRUE(mundo.log().contains("No audio file selected!"));
}

TEST_F(Tela, PlaysTheShippedFileToItsEnd) {
    escolher(kBatida);
    // Playback is started on the player, not through the screen's button, so the changes below
    // show that the screen follows the player's state.
    noMundo([&] { player->play(); });
    EXPECT_EQ(tela->MainImage->color, tela->PlayColor);
    EXPECT_FALSE(tela->PlayButton->gameObject().activeSelf());
    EXPECT_TRUE(tela->StopButton->gameObject().activeSelf());
    EXPECT_TRUE(tela->PauseButton->gameObject().activeSelf());
    EXPECT_EQ(tela->TagArea->text, "Batida de Teste\nGaragem");
    mundo.runSeconds(1);
    // The file lasts two seconds, so one second is half. The tolerance allows for playback moving
    // on in whole frames.
    EXPECT_NEAR(tela->Position->value(), 0.5f, 0.02f);
    // The first line, the position, is cut off because it depends on the exact frame. Times drop
    // their fractions: with 1.01 seconds gone, 0.99 are left and read as 0:00:00.
    EXPECT_EQ(tela->TurntableArea->text.substr(tela->TurntableArea->text.find('\n')), "\n0:00:02\n0:00:01\n0:00:00");
    // Brings the total to 2.5 seconds, past the end, so the stop comes from the file running out
    // and not from a call.
    mundo.runSeconds(1.5);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(tela->MainImage->color, (engine::Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_TRUE(tela->PlayButton->gameObject().activeSelf());
    EXPECT_FALSE(tela->StopButton->gameObject().activeSelf());
    EXPECT_EQ(tela->TagAreaDesc->text, "Stopped");
    EXPECT_EQ(tela->TagArea->text, "");
}

TEST_F(Tela, AFileThatIsNotAWavShowsTheErrorAndStaysStopped) {
    garagem_test::TempFolder pasta;
    const std::string falso = (pasta.path() / "falso.mp3").string();
    // The ending is among those the picker offers, so the file can be chosen and fails only when
    // its content is read. The temporary stream closes at the end of the statement, so the text is
    // on disk before the choice.
    std::ofstream(falso) << "ID3 not really audio";
    escolher(falso);
    noMundo([&] { player->play(); });
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(tela->ErrorText->text, "not a RIFF/WAVE file");
    EXPECT_EQ(tela->TagAreaDesc->text, "Stopped");
}

TEST_F(Tela, ATypedPathCountsOnlyWhenTheFileExists) {
    tela->Path->text = "/nonexistent/x.wav";
    noMundo([&] { tela->SetFilepath(tela->Path->text); });
    // No record is made for a path that does not exist, so the player has nothing to play.
    EXPECT_EQ(player->record(), nullptr);
    tela->Path->text = kBatida;
    noMundo([&] { tela->SetFilepath(kBatida); });
    ASSERT_NE(player->record(), nullptr);
    EXPECT_TRUE(tela->PlayButton->interactable);
}

TEST(Formatos, PositionAndTimesReadAsTheScreenShowsThem) {
    // One decimal is kept, also for whole values such as 100.0%.
    EXPECT_EQ(GUIPlaySingleFile::Porcentagem(0.425f), "42.5%");
    EXPECT_EQ(GUIPlaySingleFile::Porcentagem(1), "100.0%");
    EXPECT_EQ(GUIPlaySingleFile::Porcentagem(0), "0.0%");
    // 3725.9 is one hour, two minutes and 5.9 seconds; the fraction is dropped, not rounded up to
    // 6.
    EXPECT_EQ(GUIPlaySingleFile::Tempo(3725.9), "1:02:05");
    // A negative time is held at zero.
    EXPECT_EQ(GUIPlaySingleFile::Tempo(-2), "0:00:00");
}

struct CasoLink {
    const char* nome;
    platform::WavTags tags;
    // Chooses the method under test: the lyrics link when true, the other one when false.
    bool letra;
    // The addresses expected to be opened, in order. An empty list means that nothing may open.
    std::vector<std::string> abertos;
};

class Links : public Tela, public ::testing::WithParamInterface<CasoLink> {};

TEST_P(Links, LeadOnlyToTheFixedBasesOrAllowedHosts) {
    const CasoLink& c = GetParam();
    auto registro = std::make_shared<platform::AudioRecord>();
    registro->tags = c.tags;
    // The tags are put straight into a record, so no audio file is needed for each case.
    player->setRecord(registro);
    noMundo([&] { c.letra ? tela->OpenLyricsUrl() : tela->OpenSpotifyUrl(); });
    EXPECT_EQ(app->openedURLs(), c.abertos);
}

// Both texts hold characters that would break a query. The ampersand becomes %26, the slash %2F, a
// space %20, and the accented letter its two UTF-8 bytes %C3%A9.
const platform::WavTags kMusica{"Noite & Dia", "Zé/Banda", "", ""};

// A link in the fourth tag is opened as it stands only when it uses https and its host is an
// allowed one. Otherwise the search is built from the tags, the second before the first. Text
// before an @ is user information and not the host, so an allowed name placed there does not
// count. With both texts empty there is nothing to search for and nothing opens.
INSTANTIATE_TEST_SUITE_P(
    Arquivos, Links,
    ::testing::Values(
        CasoLink{"BuiltFromTheTags", kMusica, false,
                 {"https://music.example.com/search?q=Z%C3%A9%2FBanda%20Noite%20%26%20Dia"}},
        CasoLink{"Lyrics", kMusica, true, {"https://lyrics.example.com/search?q=Z%C3%A9%2FBanda%20Noite%20%26%20Dia"}},
        CasoLink{"AllowedHostFromTheFile", {"t", "a", "", "https://music.example.com/track/1"}, false,
                 {"https://music.example.com/track/1"}},
        CasoLink{"OtherHostFromTheFile", {"t", "a", "", "https://evil.example.net/x"}, false,
                 {"https://music.example.com/search?q=a%20t"}},
        CasoLink{"PlainHttpFromTheFile", {"t", "a", "", "http://music.example.com/x"}, false,
                 {"https://music.example.com/search?q=a%20t"}},
        CasoLink{"CredentialsPosingAsTheHost", {"t", "a", "", "https://music.example.com@evil.example.net/"}, false,
                 {"https://music.example.com/search?q=a%20t"}},
        CasoLink{"OtherSchemeFromTheFile", {"", "", "", "file:///etc/passwd"}, false, {}},
        CasoLink{"NoTags", {}, false, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
