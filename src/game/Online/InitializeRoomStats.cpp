/*
 * Fills one row of the lobby's room list and, when clicked, leaves the lobby and joins the room
 * under the name kept by Init().
 */
#include "game/Online/InitializeRoomStats.h"

#include "engine/World.h"
#include "game/Online/Connexion.h"
#include "game/Online/PlayerInRoomIcons.h"
#include "game/Online/Template.h"
#include "game/Online/TextoSeguro.h"
#include "net/NetworkClient.h"

namespace game {

void InitializeRoomStats::Init(const std::string& NameRoom, std::int32_t CountPlayer, std::int32_t MaxPlayer,
                               bool diaSelected) {
    // Another phone named the room: it shows as plain text.
    if (TitleRoom) TitleRoom->text = texto::Neutralizar(NameRoom, texto::kMaxNomeSala);
    // Kept unchanged for ClickedJoinRoom(), since the neutralised title may differ from the name
    // the service knows.
    TitleRoom2 = NameRoom;
    // With 3 of 8 players this reads "03/08".
    if (Slogan) Slogan->text = Connexion::DoisDigitos(CountPlayer) + "/" + Connexion::DoisDigitos(MaxPlayer);
    if (dia) dia->setActive(diaSelected);
    if (noite) noite->setActive(!diaSelected);
    if (auto* icones = gameObject().getComponentInChildren<PlayerInRoomIcons>()) icones->InitIcon(CountPlayer);
}

void InitializeRoomStats::ClickedJoinRoom() {
    auto* cliente = world().service<net::NetworkClient>();
    if (!cliente) return;
    if (cliente->inLobby()) cliente->leaveLobby();
    // If the join fails, Connexion::onJoinRoomFailed() hides this panel again.
    if (Template* t = Template::instance(world())) Template::Mostrar(t->LoadingPanel, true);
    cliente->joinRoom(TitleRoom2);
}

}  // namespace game
