#pragma once
// The minimap cursor: on the own car while the player drives it, otherwise on
// the own character.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

class UpdatePosCursor : public engine::Component {
public:
    engine::Ref<engine::GameObject> cursorTransform;
    engine::Ref<engine::GameObject> veiculoTransform;
    engine::Ref<engine::GameObject> personagemTransform;

    void start() override;
    void update() override;
};

}  // namespace game
