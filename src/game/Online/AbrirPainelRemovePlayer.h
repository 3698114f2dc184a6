#pragma once
// One row of the in-room player list: the player's nickname, and the button that
// offers the player to the game controller for removal.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "net/Messages.h"

namespace game {

class AbrirPainelRemovePlayer : public engine::Component {
public:
    net::PlayerInfo playerSelecionado;
    engine::Ref<engine::Text> nomePlayer;

    void InfoPlayer(const net::PlayerInfo& player);
    // The row's button.
    void AbrirPainel();
};

}  // namespace game
