/*
 * Runs a room service and a chat service side by side and ties them: the chat asks the rooms who a
 * user is and which channels they admit them to, and hears from them who left. Phones get their
 * links through the functions in their server settings, and guardar notes each link so that it can
 * be closed later, for one world or for all.
 */
#include "support/ServicoOnline.h"

#include "engine/World.h"

namespace garagem_test {

ServicoOnline::ServicoOnline()
    : chat_([this](const std::string& usuario, const std::string& ficha) { return salas_.vouches(usuario, ficha); },
            [this](const std::string& usuario, const std::string& canal) { return salas_.admits(usuario, canal); }) {
    salas_.onLeftRoom([this](const std::string& usuario, const std::string& canal, bool fechou) {
        chat_.leftRoom(usuario, canal, fechou);
    });
}

std::shared_ptr<net::Link> ServicoOnline::guardar(std::shared_ptr<net::Link> link, engine::World* mundo) {
    // After derrubar() a new link is handed out already closed, so a phone cannot reconnect.
    if (fora_) link->close();
    links_.push_back(link);
    if (mundo) linksDe_[mundo].push_back(link);
    return link;
}

net::ServerSettings ServicoOnline::configuracao(engine::World* mundo) {
    net::ServerSettings s;
    s.connectRoom = [this, mundo] { return guardar(salas_.connect(), mundo); };
    s.connectChat = [this, mundo] { return guardar(chat_.connect(), mundo); };
    s.appIdChat = kAppIdChat;
    return s;
}

void ServicoOnline::ligar(engine::World& mundo) {
    mundo.provide(std::make_unique<net::ServerSettings>(configuracao(&mundo)));
}

void ServicoOnline::pump() {
    if (fora_) return;
    salas_.pump();
    chat_.pump();
}

void ServicoOnline::derrubar(engine::World& mundo) {
    for (auto& fraco : linksDe_[&mundo])
        if (auto link = fraco.lock()) link->close();
}

void ServicoOnline::derrubar() {
    fora_ = true;
    for (auto& fraco : links_)
        if (auto link = fraco.lock()) link->close();
}

}  // namespace garagem_test
