#include "game/Online/TimerNbrPlayers.h"

#include "engine/World.h"
#include "game/Online/Connexion.h"
#include "game/Online/Template.h"
#include "net/NetworkClient.h"

namespace game {

void TimerNbrPlayers::update() {
    time -= world().clock().deltaTime();
    if (time > 0) return;
    time = kIntervalo;
    const auto* cliente = world().service<net::NetworkClient>();
    Template* t = Template::instance(world());
    if (cliente && t && t->NbrPlayers) t->NbrPlayers->text = Connexion::DoisDigitos(cliente->playersOnline());
}

}  // namespace game
