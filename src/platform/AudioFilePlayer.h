#pragma once
// Plays one audio file through the sound source on its object: a record made from a
// file path, play, pause and stop, where it is, and the file's tags. What it
// decodes feeds the source's stream, so the spectrum of the source is the file's.
// Only WAV files are decoded; anything else ends in the error event.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "platform/WavReader.h"

namespace platform {

struct AudioRecord {
    std::string path;
    WavTags tags;
    double duration = 0;

    // "Title: ...", "Artist: ...", "Album: ..." rows of at most `rowLength` characters.
    std::string tagText(int rowLength) const;
    std::string tagLabels() const;
};

template <class... Args>
class PlayerEvent {
public:
    using Handler = std::function<void(Args...)>;
    int subscribe(Handler h) {
        handlers_.emplace_back(next_, std::move(h));
        return next_++;
    }
    void unsubscribe(int id) { std::erase_if(handlers_, [id](const auto& h) { return h.first == id; }); }
    void raise(Args... args) {
        auto copia = handlers_;
        for (auto& [id, h] : copia) h(args...);
    }
    std::size_t size() const { return handlers_.size(); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 1;
};

class AudioFilePlayer : public engine::Component {
public:
    static constexpr const char* kStoppedLabel = "Stopped";
    static constexpr const char* kBufferingLabel = "Buffering: ";

    PlayerEvent<> PlaybackStart, PlaybackEnd, AudioStart;
    // A pause keeps the place: the next play goes on from it.
    PlayerEvent<> PlaybackPause;
    PlayerEvent<float> Buffering;
    PlayerEvent<const std::string&> Error;

    // A record for a file; the path is made absolute and normal, nothing is read yet.
    static std::shared_ptr<AudioRecord> makeRecord(const std::string& path);
    void setRecord(std::shared_ptr<AudioRecord> record);
    const std::shared_ptr<AudioRecord>& record() const { return record_; }

    void play();
    void pause();
    void stop();

    bool isPlaying() const;
    // 0 to 1.
    float position() const;
    double duration() const;
    double elapsed() const;

    void awake() override;
    void update() override;

private:
    std::shared_ptr<AudioRecord> record_;
    bool paused_ = false;
    bool playing_ = false;
};

}  // namespace platform
