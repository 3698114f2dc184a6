/*
 * Moves a player between stopped, playing and paused while keeping two components of the same
 * object in step: the stream, which holds the decoded clip and the place in it, and a sound source
 * that may be absent. play() reads the file when it is called and fills in the record's tags and
 * duration. update() notices that the stream has run out and ends the playback. The start, pause
 * and end events are raised after the two state flags have changed, so a handler sees the new
 * state.
 */
#include "platform/AudioFilePlayer.h"

#include <filesystem>

#include "engine/AudioSource.h"
#include "engine/AudioStream.h"
#include "engine/GameObject.h"

namespace platform {

namespace {

// Cuts by length, not at words: with largura 4, "abcdefghij" becomes "abcd", "efgh" and "ij". A
// width below 1 counts as 1, because a step of 0 would never end the loop. An empty linha adds no
// row.
void Linhas(std::string& texto, const std::string& linha, int largura) {
    const auto n = static_cast<std::size_t>(largura > 0 ? largura : 1);
    for (std::size_t i = 0; i < linha.size(); i += n) {
        if (!texto.empty()) texto += "\n";
        texto += linha.substr(i, n);
    }
}

}  // namespace

std::string AudioRecord::tagText(int rowLength) const {
    std::string texto;
    Linhas(texto, tags.title, rowLength);
    Linhas(texto, tags.artist, rowLength);
    Linhas(texto, tags.album, rowLength);
    return texto;
}

std::string AudioRecord::tagLabels() const { return "Title:\nArtist:\nAlbum:"; }

std::shared_ptr<AudioRecord> AudioFilePlayer::makeRecord(const std::string& path) {
    auto r = std::make_shared<AudioRecord>();
    // With an error code, absolute() reports a failure instead of throwing, and the path is then
    // kept as given.
    std::error_code erro;
    const auto absoluto = std::filesystem::absolute(path, erro);
    r->path = erro ? path : absoluto.lexically_normal().string();
    return r;
}

void AudioFilePlayer::awake() {
    if (!gameObject().getComponent<engine::AudioStream>()) gameObject().addComponent<engine::AudioStream>();
}

void AudioFilePlayer::setRecord(std::shared_ptr<AudioRecord> record) {
    // A paused file goes too: a play after this must not resume it.
    if (playing_ || paused_) stop();
    // Swapped after stop(), so PlaybackEnd handlers still find the old record.
    record_ = std::move(record);
}

void AudioFilePlayer::play() {
    auto* stream = gameObject().getComponent<engine::AudioStream>();
    auto* source = gameObject().getComponent<engine::AudioSource>();
    if (!record_ || !stream) {
        Error.raise("no file to play");
        return;
    }
    // Resuming uses the clip and place the stream still holds: the file is not read again and
    // AudioStart is not raised.
    if (paused_ && stream->clip()) {
        paused_ = false;
        playing_ = true;
        stream->setPlaying(true);
        if (source) source->play();
        PlaybackStart.raise();
        return;
    }
    WavResult lido = ReadWavFile(record_->path);
    // A failed read leaves the stream and both flags as they were.
    if (!lido.error.empty()) {
        Error.raise(lido.error);
        return;
    }
    Buffering.raise(1.0f);
    // Known only once decoded; until then duration() gives the record's initial 0.
    record_->tags = lido.tags;
    record_->duration = lido.clip->duration();
    stream->setClip(lido.clip);
    stream->setPlaying(true);
    if (source) {
        source->clip = record_->path;
        source->play();
    }
    playing_ = true;
    paused_ = false;
    PlaybackStart.raise();
    AudioStart.raise();
}

void AudioFilePlayer::pause() {
    if (!playing_) return;
    paused_ = true;
    // With this cleared, update() does not take the halted stream for the end of the file.
    playing_ = false;
    if (auto* stream = gameObject().getComponent<engine::AudioStream>()) stream->setPlaying(false);
    if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->stop();
    PlaybackPause.raise();
}

void AudioFilePlayer::stop() {
    // Taken before the flags are cleared: stopping an idle player still rewinds the stream but
    // raises no event.
    const bool tocava = playing_ || paused_;
    playing_ = paused_ = false;
    if (auto* stream = gameObject().getComponent<engine::AudioStream>()) {
        stream->setPlaying(false);
        stream->setPosition(0);
    }
    if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->stop();
    if (tocava) PlaybackEnd.raise();
}

bool AudioFilePlayer::isPlaying() const { return playing_; }

double AudioFilePlayer::duration() const { return record_ ? record_->duration : 0; }

double AudioFilePlayer::elapsed() const {
    const auto* stream = gameObject().getComponent<engine::AudioStream>();
    return stream ? stream->position() : 0;
}

float AudioFilePlayer::position() const {
    const double d = duration();
    // A duration of 0, as before the first play, gives 0 instead of a division by zero.
    return d > 0 ? static_cast<float>(elapsed() / d) : 0;
}

void AudioFilePlayer::update() {
    const auto* stream = gameObject().getComponent<engine::AudioStream>();
    // pause() and stop() clear playing_ themselves, so a halted stream with the flag still set
    // counts as the file's end. Unlike stop(), this does not rewind.
    if (playing_ && stream && !stream->playing()) {
        playing_ = false;
        if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->stop();
        PlaybackEnd.raise();
    }
}

}  // namespace platform
