/*
 * Each frame, while the phone is connected, writes the connection state after a fixed prefix into
 * the label.
 */
#include "game/Online/NetworkStatus.h"

#include "engine/World.h"
#include "net/NetworkClient.h"

namespace game {

std::string NetworkStatus::NomeEstado(const net::NetworkClient& cliente) {
    if (!cliente.connected()) return "Disconnected";
    // The most specific state is tested first; the last return covers a connection with neither
    // room nor lobby.
    if (cliente.inRoom()) return "Joined";
    if (cliente.inLobby()) return "JoinedLobby";
    return "ConnectedToMasterServer";
}

void NetworkStatus::update() {
    const auto* cliente = world().service<net::NetworkClient>();
    if (!cliente || !cliente->connected() || !ConnectionStatusText) return;
    ConnectionStatusText->text = connectionStatusMessage + NomeEstado(*cliente);
}

}  // namespace game
