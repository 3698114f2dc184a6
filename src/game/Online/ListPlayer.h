#pragma once
// The in-room player list: one row per player of the room, keyed by the player's
// actor number, added and removed as players come and go; once this phone is out
// of the room the rows go and the notice panel shows.

#include <cstdint>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "net/NetworkClient.h"

namespace game {

class ChatGuiZuno;

class ListPlayer : public engine::Component, public net::NetworkListener {
public:
    engine::Ref<engine::GameObject> InsideRoomPanel;
    // The path of the row template; the row carries an AbrirPainelRemovePlayer.
    std::string linhaPlayer;
    std::map<std::int32_t, engine::Ref<engine::GameObject>> playerListEntries;
    engine::Ref<ChatGuiZuno> chatGui;
    engine::Ref<engine::GameObject> painelBan;

    // Rows for every player now in the room, in the room's order.
    void Atualizar();

    void onPlayerEnteredRoom(const net::PlayerInfo& player) override;
    void onPlayerLeftRoom(const net::PlayerInfo& player) override;
    void onLeftRoom() override;
    // Removal by the master client and a lost connection also take this phone out of the room.
    void onDisconnected(const std::string& cause) override;

    void awake() override;
    void onDestroy() override;

private:
    void CriarLinha(const net::PlayerInfo& player);
    void LimparLinhas();
    void SaiuDaSala(bool mostrarAviso);
};

}  // namespace game
