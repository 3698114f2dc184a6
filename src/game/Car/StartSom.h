#pragma once
// A sound placed in the scene that follows the player's car: when it starts it
// moves under the car singleton, at the car's own position.

#include "engine/Component.h"

namespace game {

class StartSom : public engine::Component {
public:
    void start() override;
};

}  // namespace game
