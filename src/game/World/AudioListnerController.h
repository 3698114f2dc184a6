#pragma once
// Marks the scene's audio listener object.

#include "engine/Component.h"

namespace game {

class AudioListnerController : public engine::Component {
public:
    // The one of the loaded scenes, found again once the cached one is gone.
    static AudioListnerController* instance();
};

}  // namespace game
