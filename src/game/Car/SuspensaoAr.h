#pragma once
// The air-suspension hiss: it plays whenever a suspension slider moves.

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class SuspensaoAr : public engine::Component {
public:
    // Silent at first, so the sliders taking their stored values make no sound.
    static constexpr double kEsperaVolume = 0.7;
    static constexpr float kVolume = 0.216f;

    engine::Ref<engine::AudioSource> audiSource;

    // Bound to the suspension sliders' change event.
    void TocarSomSuspensao(float slider);

    void start() override;
};

}  // namespace game
