/*
 * Counts frame time down and, at zero, shows the figure the client already holds and asks for a
 * new one. The answer comes back through the listener callback, so the component must stay
 * registered from awake to onDestroy.
 */
#include "game/Online/TimerNbrPlayers.h"

#include "engine/World.h"
#include "game/Online/Connexion.h"
#include "game/Online/Template.h"

namespace game {

void TimerNbrPlayers::awake() {
    if (auto* cliente = world().service<net::NetworkClient>()) cliente->addListener(*this);
}

void TimerNbrPlayers::onDestroy() {
    if (auto* cliente = world().service<net::NetworkClient>()) cliente->removeListener(*this);
}

void TimerNbrPlayers::Mostrar(std::int32_t count) {
    Template* t = Template::instance(world());
    if (t && t->NbrPlayers) t->NbrPlayers->text = Connexion::DoisDigitos(count);
}

void TimerNbrPlayers::update() {
    time -= world().clock().deltaTime();
    if (time > 0) return;
    // Reset before the client check, so a missing client is looked for again after an interval and
    // not on the next frame.
    time = kIntervalo;
    auto* cliente = world().service<net::NetworkClient>();
    if (!cliente) return;
    Mostrar(cliente->playersOnline());
    // The count changes as others come and go: the answer replaces the figure shown.
    cliente->askPlayersOnline();
}

void TimerNbrPlayers::onPlayersOnlineUpdate(std::int32_t count) { Mostrar(count); }

}  // namespace game
