#include <algorithm>

#include "engine/World.h"
#include "game/Game/GameController.h"
#include "game/Online/ChatAuxiliar.h"
#include "game/Online/NomeColorido.h"
#include "net/NetworkClient.h"

// The removal of a player by the master client: the panel that asks, and the removal itself.

namespace game {

namespace {

// The picked player as the room has them now, when this phone is the master client and
// the player is somebody else. Nicknames are not unique: only the actor number names a player.
const net::PlayerInfo* Removivel(engine::World& world, const std::optional<net::PlayerInfo>& escolhido) {
    const auto* cliente = world.service<net::NetworkClient>();
    if (!cliente || !cliente->isMasterClient() || !escolhido) return nullptr;
    if (escolhido->actor == cliente->localActor()) return nullptr;
    const auto& players = cliente->room()->players;
    auto it = std::find_if(players.begin(), players.end(),
                           [&](const net::PlayerInfo& p) { return p.actor == escolhido->actor; });
    return it == players.end() ? nullptr : &*it;
}

}  // namespace

void GameController::AbrirPainel() {
    const net::PlayerInfo* alvo = Removivel(world(), playerSelecionado);
    if (!alvo) {
        world().log().info("room: no removal panel: not the master client, or not another player of the room");
        return;
    }
    if (nomePlayer) nomePlayer->text = NomeColorido::ParaMostrar(alvo->nickname);
    if (painelRemovePlayer) painelRemovePlayer->setActive(true);
}

void GameController::FecharPainel() {
    if (painelRemovePlayer) painelRemovePlayer->setActive(false);
    playerSelecionado.reset();
}

void GameController::RemoverPlayer() {
    if (painelRemovePlayer) painelRemovePlayer->setActive(false);
    // Mastership can move, and the player can leave, while the panel is open.
    const net::PlayerInfo* alvo = Removivel(world(), playerSelecionado);
    const std::int32_t actor = alvo ? alvo->actor : 0;
    playerSelecionado.reset();
    auto* cliente = world().service<net::NetworkClient>();
    if (!alvo || !cliente->closeConnection(actor)) {
        world().log().info("room: nobody removed: not the master client, or the player is no longer in the room");
        return;
    }
    // The service handles the removal before the flags that follow it, so the room is
    // counted without the player on the way out.
    if (ChatAuxiliar* aux = world().scenes().findObjectOfType<ChatAuxiliar>()) aux->AplicarRegraSala(1);
}

void GameController::GetPlayerMaster() {
    const auto* cliente = world().service<net::NetworkClient>();
    const net::CurrentRoom* sala = cliente ? cliente->room() : nullptr;
    if (!sala) return;
    for (const net::PlayerInfo& p : sala->players)
        if (p.actor == sala->masterActor) world().log().info("room: the master client is " + p.nickname);
}

}  // namespace game
