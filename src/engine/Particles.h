#pragma once
// A particle emitter as a record: whether it emits.

#include "engine/Component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    bool isPlaying() const { return playing_; }
    void play() { playing_ = true; }
    void stop() { playing_ = false; }

private:
    bool playing_ = false;
};

}  // namespace engine
