/*
 * Runs a music screen: it passes a chosen file to an audio player as its record, mirrors the
 * player's state in buttons, slider and texts, and opens web searches for the track. A file
 * arrives from the picker's answer or as a typed path, and both routes end by recomputing whether
 * play may be pressed. The player's events, subscribed in start and released in onDestroy, switch
 * the buttons and labels, while update polls position and times. The record held by the player is
 * the shared state that the tag display and the links read.
 */
#include "game/Music/GUIPlaySingleFile.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/Application.h"
#include "platform/FilePicker.h"

namespace game {

namespace {

// References left unset in the scene are skipped, here and in Escrever, so callers need no checks
// of their own.
void Mostrar(const engine::Ref<engine::Button>& botao, bool mostrar) {
    if (botao) botao->gameObject().setActive(mostrar);
}

void Escrever(const engine::Ref<engine::Text>& texto, const std::string& valor) {
    if (texto) texto->text = valor;
}

}  // namespace

// Takes a fraction, not a percentage: 0.256 gives "25.6%".
std::string GUIPlaySingleFile::Porcentagem(float p) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.1f%%", static_cast<double>(p) * 100);
    return texto;
}

// Fractions of a second are dropped and negative input counts as 0, so remaining time cannot show
// a minus sign. For 3725.9 the total is 3725: 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5,
// giving "1:02:05".
std::string GUIPlaySingleFile::Tempo(double segundos) {
    const auto total = static_cast<long long>(segundos < 0 ? 0 : std::floor(segundos));
    char texto[32];
    std::snprintf(texto, sizeof texto, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return texto;
}

std::string GUIPlaySingleFile::Codificar(const std::string& texto) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string saida;
    // Works on bytes, so a multi-byte UTF-8 character becomes several escapes: C3 A9 turns into
    // "%C3%A9". The unsigned type matters: a negative char would be invalid for isalnum and would
    // index kHex out of bounds.
    for (unsigned char c : texto) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            saida.push_back(static_cast<char>(c));
        } else {
            saida.push_back('%');
            saida.push_back(kHex[c >> 4]);
            saida.push_back(kHex[c & 15]);
        }
    }
    return saida;
}

std::string GUIPlaySingleFile::HostHttps(const std::string& url) {
    constexpr std::string_view kEsquema = "https://";
    if (url.compare(0, kEsquema.size(), kEsquema) != 0) return {};
    const std::string resto = url.substr(kEsquema.size());
    const std::size_t fim = resto.find_first_of("/?#");
    std::string host = resto.substr(0, fim);
    // Credentials or a port would let the text before them pose as the host.
    if (host.empty() || host.find_first_of("@:\\ ") != std::string::npos) return {};
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

void GUIPlaySingleFile::awake() {
    // Must come before OnPlaybackEnd below, which paints the image with this saved colour.
    if (MainImage) color = MainImage->color;
    AtualizarPlay();
    Mostrar(StopButton, false);
    Mostrar(PauseButton, false);
    Escrever(TagAreaDesc, platform::AudioFilePlayer::kStoppedLabel);
    Escrever(TagArea, "");
    Escrever(TurntableAreaDesc, "Position:\nDuration:\nElapsed:\nRemaining:");
    Escrever(TurntableArea, "");
    if (!Player) {
        world().log().error(kSemPlayer);
        Escrever(ErrorText, kSemPlayer);
    } else {
        Escrever(ErrorText, "");
    }
    Mostrar(Button, true);
    if (Path) Path->gameObject().setActive(true);
    OnPlaybackEnd();
}

void GUIPlaySingleFile::start() {
    if (auto* picker = world().service<platform::FilePicker>())
        picker_ = picker->subscribe([this](bool selected, const std::string& file, const std::vector<std::string>&) {
            OnOpenFilesComplete(selected, file);
        });
    if (platform::AudioFilePlayer* p = Player.get()) {
        eventos_[0] = p->PlaybackStart.subscribe([this] { OnPlaybackStart(); });
        eventos_[1] = p->PlaybackEnd.subscribe([this] { OnPlaybackEnd(); });
        eventos_[2] = p->AudioStart.subscribe([this] { OnAudioStart(); });
        eventos_[3] = p->Buffering.subscribe([this](float v) { OnBuffering(v); });
        eventos_[4] = p->Error.subscribe([this](const std::string& e) { OnError(e); });
        eventos_[5] = p->PlaybackPause.subscribe([this] { OnPlaybackPause(); });
    }
}

void GUIPlaySingleFile::onDestroy() {
    // picker_ stays 0 when start found no picker, and then there is nothing to release.
    if (auto* picker = world().service<platform::FilePicker>(); picker && picker_) picker->unsubscribe(picker_);
    if (platform::AudioFilePlayer* p = Player.get()) {
        // The indexes must pair with the same events as in start.
        p->PlaybackStart.unsubscribe(eventos_[0]);
        p->PlaybackEnd.unsubscribe(eventos_[1]);
        p->AudioStart.unsubscribe(eventos_[2]);
        p->Buffering.unsubscribe(eventos_[3]);
        p->Error.unsubscribe(eventos_[4]);
        p->PlaybackPause.unsubscribe(eventos_[5]);
    }
}

// With a player, a path only counts once it names a file the player holds.
void GUIPlaySingleFile::AtualizarPlay() {
    if (PlayButton) PlayButton->interactable = Path && !Path->text.empty() && (!Player || Player->record());
}

void GUIPlaySingleFile::SelectFile() {
    if (!ButtonText) return;
    auto* picker = world().service<platform::FilePicker>();
    if (!picker) return;
    // Returns without a file; the answer comes later through the subscription made in start, to
    // OnOpenFilesComplete.
    picker->openSingleFileAsync(
        {kTitulo, "", "", {{kFiltro, {"mp3", "ogg", "xm", "it", "mod", "s3m", "aif", "wav"}}}});
}

void GUIPlaySingleFile::OnOpenFilesComplete(bool selected, const std::string& file) {
    if (!selected) {
        world().log().warning(kSemArquivo);
        return;
    }
    if (platform::AudioFilePlayer* p = Player.get()) {
        p->setRecord(platform::AudioFilePlayer::makeRecord(file));
        if (Path) Path->text = p->record()->path;
        Escrever(ErrorText, "");
    }
    // Comes last because it reads both the path field and the player's record.
    AtualizarPlay();
}

void GUIPlaySingleFile::SetFilepath(const std::string& path) {
    if (platform::AudioFilePlayer* p = Player.get()) {
        std::error_code erro;
        // With the error code argument a failed lookup yields false instead of throwing, so it
        // takes the same branch as a missing file.
        if (!path.empty() && std::filesystem::is_regular_file(path, erro)) {
            p->setRecord(platform::AudioFilePlayer::makeRecord(path));
            Escrever(ErrorText, "");
        } else {
            // The file shown before is not the one the field names any more.
            p->setRecord(nullptr);
            world().log().warning("GUIPlaySingleFile: no such file: " + path);
            Escrever(ErrorText, kArquivoNaoEncontrado);
        }
    }
    AtualizarPlay();
}

void GUIPlaySingleFile::update() {
    platform::AudioFilePlayer* p = Player.get();
    if (!p || !p->isPlaying()) return;
    if (Position) Position->setValue(p->position());
    const double d = p->duration();
    const double e = p->elapsed();
    // The four lines must keep the order of the labels awake writes: position, duration, elapsed,
    // remaining.
    Escrever(TurntableArea, Porcentagem(p->position()) + "\n" + Tempo(d) + "\n" + Tempo(e) + "\n" + Tempo(d - e));
    // Tags are rewritten only when the duration changes. Both sides are compared as float: a
    // double such as 200.1 would differ from its stored float on every frame.
    if (p->record() && static_cast<float>(d) != duration) {
        duration = static_cast<float>(d);
        Escrever(TagArea, p->record()->tagText(RowLength));
    }
}

void GUIPlaySingleFile::OnPlaybackStart() {
    if (MainImage) MainImage->color = PlayColor;
    Mostrar(PlayButton, false);
    Mostrar(StopButton, true);
    Mostrar(PauseButton, true);
    Escrever(ErrorText, "");
}

// Stop stays: it rewinds; play goes on from the place.
void GUIPlaySingleFile::OnPlaybackPause() {
    if (MainImage) MainImage->color = color;
    Mostrar(PlayButton, true);
    Mostrar(PauseButton, false);
    // Play is visible again, so whether it can be pressed is worked out afresh from the current
    // path and record.
    AtualizarPlay();
}

void GUIPlaySingleFile::OnAudioStart() {
    if (!Player || !Player->record()) return;
    Escrever(TagArea, Player->record()->tagText(RowLength));
    Escrever(TagAreaDesc, Player->record()->tagLabels());
}

// Takes a fraction: 0.42 appends "42%" to the label. OnAudioStart later replaces this text with
// the tag labels.
void GUIPlaySingleFile::OnBuffering(float p) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%.0f%%", static_cast<double>(p) * 100);
    Escrever(TagAreaDesc, std::string(platform::AudioFilePlayer::kBufferingLabel) + texto);
}

void GUIPlaySingleFile::OnPlaybackEnd() {
    if (MainImage) MainImage->color = color;
    Mostrar(PlayButton, true);
    Mostrar(StopButton, false);
    Mostrar(PauseButton, false);
    Escrever(TagArea, "");
    Escrever(TagAreaDesc, platform::AudioFilePlayer::kStoppedLabel);
}

void GUIPlaySingleFile::OnError(const std::string& erro) {
    Escrever(TagArea, "");
    Escrever(TagAreaDesc, platform::AudioFilePlayer::kStoppedLabel);
    Escrever(ErrorText, erro);
}

void GUIPlaySingleFile::AbrirLink(const std::string& base, bool linkDoArquivo) {
    if (!Player || !Player->record()) return;
    const platform::WavTags& tags = Player->record()->tags;
    auto* app = world().service<platform::Application>();
    if (!app) return;
    // A link whose host is not listed is not an error: control falls through to the search by
    // artist and title.
    if (linkDoArquivo && !tags.link.empty() && hostsPermitidos.count(HostHttps(tags.link)) > 0) {
        app->openURL(tags.link);
        return;
    }
    if (tags.artist.empty() && tags.title.empty()) return;
    // The base is a setting; only the search words come from the file.
    if (HostHttps(base).empty()) return;
    // At least one of the two is filled here. With one empty, plain joining gives the other
    // without a stray space; "Ana" and "Sol" become "Ana Sol", then "Ana%20Sol" once encoded.
    const std::string palavras = tags.artist.empty() || tags.title.empty() ? tags.artist + tags.title
                                                                           : tags.artist + " " + tags.title;
    app->openURL(base + Codificar(palavras));
}

void GUIPlaySingleFile::OpenSpotifyUrl() { AbrirLink(linkMusica, true); }

void GUIPlaySingleFile::OpenLyricsUrl() { AbrirLink(linkLetra, false); }

}  // namespace game
