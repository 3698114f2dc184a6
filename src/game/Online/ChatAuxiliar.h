#pragma once
// The game scene's chat badge and room upkeep: lights the other players' badge
// when something was said, and has the master client keep the room listed and
// open while it has room, and closed once it is full.

#include <cstddef>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"

namespace game {

class ChatAuxiliar : public engine::Component, public net::NetworkListener {
public:
    static constexpr const char* kNotifMensAtivar = "NotifMensAtivar";
    static constexpr const char* kVerificarQtdPlayers = "VerificarQtdPlayers";
    static constexpr double kEsperaVerificar = 2;

    engine::Ref<engine::GameObject> notification;
    engine::Ref<engine::GameObject> chatPainel;
    engine::Ref<net::NetworkView> netView;

    void ChamarRPCNotificacao();
    void NotifMensAtivar();
    void NotifMensDesativar();
    void ChamarRPCVerificarQtdPlayer();
    void VerificarQtdPlayers();
    // On the master client: listed and open below the maximum, unlisted and closed at it;
    // `saindo` players on their way out are not counted.
    void AplicarRegraSala(std::size_t saindo = 0);

    // A new master looks after the room at once: the old one asked itself on its way out.
    void onMasterClientSwitched(std::int32_t actor) override;
    // However a player leaves (the leave button, a lost connection, removal), the
    // master looks again: a room that was full may have room now.
    void onPlayerLeftRoom(const net::PlayerInfo& player) override;

    void awake() override;
    void onDestroy() override;

private:
    engine::Sequence VerificarSalas();
};

}  // namespace game
