#pragma once
// The music's way out: three music sources (file list, radio, single file), each
// through a low-pass filter (muffled music) and a distortion filter.

#include <array>

#include "engine/AudioFilters.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class MixerControllerSOM : public engine::Component {
public:
    std::array<engine::Ref<engine::AudioSource>, 3> musicaAudioSources;
    std::array<engine::Ref<engine::LowPassFilter>, 3> audioLowPassFilters;
    std::array<engine::Ref<engine::DistortionFilter>, 3> audioDistortionFilters;

    // The one in the loaded scenes, cached; found again once the cached one is gone.
    static MixerControllerSOM* Instance();

    void Abafado(bool abafado);
    void Grave(float valor);
    void Volume(float valor);
};

}  // namespace game
