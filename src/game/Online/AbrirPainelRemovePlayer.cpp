#include "game/Online/AbrirPainelRemovePlayer.h"

#include "engine/World.h"
#include "game/Game/GameController.h"
#include "game/Online/NomeColorido.h"

namespace game {

void AbrirPainelRemovePlayer::InfoPlayer(const net::PlayerInfo& player) {
    playerSelecionado = player;
    // Another phone chose this text: it shows coloured only in the nickname's own form.
    if (nomePlayer) nomePlayer->text = NomeColorido::ParaMostrar(player.nickname);
}

void AbrirPainelRemovePlayer::AbrirPainel() {
    GameController* controlador = GameController::instance();
    if (!controlador) return;
    controlador->playerSelecionado = playerSelecionado;
    controlador->AbrirPainel();
}

}  // namespace game
