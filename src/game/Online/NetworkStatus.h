#pragma once
// A label with the state of the phone's connection to the room service.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UI.h"

namespace net {
class NetworkClient;
}

namespace game {

class NetworkStatus : public engine::Component {
public:
    std::string connectionStatusMessage = "    Connection Status: ";
    engine::Ref<engine::Text> ConnectionStatusText;

    static std::string NomeEstado(const net::NetworkClient& cliente);

    void update() override;
};

}  // namespace game
