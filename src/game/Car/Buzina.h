#pragma once
// The horn: each press on its object plays the horn once.

#include <string>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class Buzina : public engine::Component {
public:
    engine::Ref<engine::AudioSource> Source;
    std::string SomBuzina;

    void Pressionar();

    void start() override;
};

}  // namespace game
