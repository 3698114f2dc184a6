#pragma once
// Placed in the first scene so that the primary ad controller exists early.

#include "engine/Component.h"

namespace game {

class IniciarAds : public engine::Component {
public:
    void start() override;
};

}  // namespace game
