#pragma once
// The room service and the chat service of a test, in one process: the chat takes
// a user id only when the room service vouches for it. A phone is pointed at them
// through its server settings, and both can go away at once.

#include <map>
#include <memory>
#include <vector>

#include "chat/ChatService.h"
#include "net/RoomService.h"
#include "net/ServerSettings.h"

namespace engine {
class World;
}

namespace garagem_test {

class ServicoOnline {
public:
    static constexpr const char* kAppIdChat = "garagem-teste";

    ServicoOnline();

    net::RoomService& salas() { return salas_; }
    chat::ChatService& chat() { return chat_; }

    // The settings a phone reaches these services with.
    net::ServerSettings configuracao(engine::World* mundo = nullptr);
    void ligar(engine::World& mundo);

    // Both services handle what arrived.
    void pump();
    // Every connection they handed out closes, and they answer nothing more.
    void derrubar();
    // Only the connections of that phone close, as when it loses its network.
    void derrubar(engine::World& mundo);
    bool fora() const { return fora_; }

private:
    std::shared_ptr<net::Link> guardar(std::shared_ptr<net::Link> link, engine::World* mundo);

    net::RoomService salas_;
    chat::ChatService chat_;
    std::vector<std::weak_ptr<net::Link>> links_;
    std::map<engine::World*, std::vector<std::weak_ptr<net::Link>>> linksDe_;
    bool fora_ = false;
};

}  // namespace garagem_test
