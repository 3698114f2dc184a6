#include "game/Online/ListPlayer.h"

#include "engine/World.h"
#include "game/Online/AbrirPainelRemovePlayer.h"
#include "game/Online/ChatGuiZuno.h"

namespace game {

void ListPlayer::awake() {
    if (auto* cliente = world().service<net::NetworkClient>()) cliente->addListener(*this);
}

void ListPlayer::onDestroy() {
    if (auto* cliente = world().service<net::NetworkClient>()) cliente->removeListener(*this);
}

void ListPlayer::LimparLinhas() {
    for (auto& [actor, linha] : playerListEntries)
        if (linha) world().destroy(*linha);
    playerListEntries.clear();
}

void ListPlayer::CriarLinha(const net::PlayerInfo& player) {
    engine::GameObject* linha = world().scenes().instantiate(linhaPlayer);
    if (!linha) return;
    if (InsideRoomPanel) linha->transform().setParent(&InsideRoomPanel->transform(), false);
    linha->transform().setLocalScale({1, 1, 1});
    if (auto* info = linha->getComponent<AbrirPainelRemovePlayer>()) info->InfoPlayer(player);
    // A row left for the same actor would stay on screen with nothing pointing at it.
    if (auto antiga = playerListEntries.find(player.actor); antiga != playerListEntries.end() && antiga->second)
        world().destroy(*antiga->second);
    playerListEntries[player.actor] = linha;
}

void ListPlayer::Atualizar() {
    // Rows of an earlier call would keep players who have gone since, still selectable.
    LimparLinhas();
    const auto* cliente = world().service<net::NetworkClient>();
    const net::CurrentRoom* sala = cliente ? cliente->room() : nullptr;
    if (!sala) return;
    for (const net::PlayerInfo& player : sala->players) CriarLinha(player);
}

void ListPlayer::onPlayerEnteredRoom(const net::PlayerInfo& player) { CriarLinha(player); }

void ListPlayer::onPlayerLeftRoom(const net::PlayerInfo& player) {
    auto it = playerListEntries.find(player.actor);
    if (it == playerListEntries.end()) return;
    if (it->second) world().destroy(*it->second);
    playerListEntries.erase(it);
}

void ListPlayer::SaiuDaSala(bool mostrarAviso) {
    LimparLinhas();
    if (mostrarAviso && painelBan) painelBan->setActive(true);
    if (chatGui) chatGui->OnDisconnected();
}

void ListPlayer::onLeftRoom() { SaiuDaSala(true); }

void ListPlayer::onDisconnected(const std::string& cause) {
    // A lost connection has a notice of its own; a removal shows this one.
    SaiuDaSala(cause == net::kCauseClosedByMaster);
}

}  // namespace game
