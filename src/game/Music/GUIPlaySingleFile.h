#pragma once
// The single-file music screen: choose a file with the device's picker (or type its
// path), play, pause and stop it through the audio file player, and watch its
// position, times and tags. The music-service and lyrics links are built from fixed
// https addresses with the track's artist and title; a file's tags never pick where
// a link leads.

#include <set>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "platform/AudioFilePlayer.h"

namespace game {

class GUIPlaySingleFile : public engine::Component {
public:
    static constexpr const char* kTitulo = "Select Audio File";
    static constexpr const char* kFiltro = "Audio Files";
    static constexpr const char* kSemPlayer = "'Player' is null!";
    static constexpr const char* kSemArquivo = "No audio file selected!";
    static constexpr const char* kArquivoNaoEncontrado = "Audio file not found!";

    engine::Ref<platform::AudioFilePlayer> Player;
    engine::Color PlayColor{0, 1, 0, 64.0f / 255.0f};
    std::int32_t RowLength = 32;
    engine::Ref<engine::Button> PlayButton, StopButton, PauseButton;
    engine::Ref<engine::Image> MainImage;
    engine::Ref<engine::Slider> Position;
    engine::Ref<engine::Text> TagAreaDesc, TagArea, TurntableAreaDesc, TurntableArea, ErrorText;
    engine::Ref<engine::InputField> Path;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> ButtonText;
    engine::Color color;
    float duration = 0;

    // Settings: the link bases (https, ending where the search words go) and the
    // hosts whose https links a file may carry.
    std::string linkMusica = "https://music.example.com/search?q=";
    std::string linkLetra = "https://lyrics.example.com/search?q=";
    std::set<std::string> hostsPermitidos{"music.example.com", "lyrics.example.com"};

    void SelectFile();
    void SetFilepath(const std::string& path);
    void OpenSpotifyUrl();
    void OpenLyricsUrl();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // "#0.0%" and h:mm:ss as the screen shows them.
    static std::string Porcentagem(float p);
    static std::string Tempo(double segundos);
    static std::string Codificar(const std::string& texto);
    // The https link's host when it is one, else empty.
    static std::string HostHttps(const std::string& url);

private:
    void OnPlaybackStart();
    void OnPlaybackPause();
    void OnPlaybackEnd();
    void OnAudioStart();
    void OnBuffering(float p);
    void OnError(const std::string& erro);
    void OnOpenFilesComplete(bool selected, const std::string& file);
    void AtualizarPlay();
    // The file's own music-service link counts only when its https host is allowed.
    void AbrirLink(const std::string& base, bool linkDoArquivo);

    int picker_ = 0;
    int eventos_[6] = {};
};

}  // namespace game
