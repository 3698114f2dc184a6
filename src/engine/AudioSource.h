#pragma once
// A sound source: what it plays, how loud, and what it was asked to play.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;

    bool isPlaying() const { return playing_; }
    void play() { playing_ = true; ++plays_; }
    void stop() { playing_ = false; }
    void playOneShot(const std::string& oneShot) { oneShots_.push_back(oneShot); }

    int playCount() const { return plays_; }
    const std::vector<std::string>& oneShots() const { return oneShots_; }

private:
    bool playing_ = false;
    int plays_ = 0;
    std::vector<std::string> oneShots_;
};

}  // namespace engine
