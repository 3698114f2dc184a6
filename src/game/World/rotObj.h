#pragma once
// A prop that spins about its own up axis, stepped every few frames.

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

class rotObj : public engine::Component {
public:
    // Degrees per second.
    float rotSpeed = 200;
    engine::Ref<engine::GameObject> personagemtransform;
    std::int32_t interval = 2;

    void update() override;
};

}  // namespace game
