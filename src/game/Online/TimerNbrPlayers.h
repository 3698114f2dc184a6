#pragma once
// Refreshes the lobby's count of players online every few seconds.

#include "engine/Component.h"

namespace game {

class TimerNbrPlayers : public engine::Component {
public:
    static constexpr float kIntervalo = 5;

    // Seconds to the next refresh.
    float time = 0;

    void update() override;
};

}  // namespace game
