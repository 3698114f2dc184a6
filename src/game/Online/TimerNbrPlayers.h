#pragma once
// Refreshes the lobby's count of players online every few seconds, with a
// figure the service gives at each refresh.

#include <cstdint>

#include "engine/Component.h"
#include "net/NetworkClient.h"

namespace game {

class TimerNbrPlayers : public engine::Component, public net::NetworkListener {
public:
    static constexpr float kIntervalo = 5;

    // Seconds to the next refresh.
    float time = 0;

    void onPlayersOnlineUpdate(std::int32_t count) override;

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void Mostrar(std::int32_t count);
};

}  // namespace game
