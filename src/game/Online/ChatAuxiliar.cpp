/*
 * Runs the chat's new-message marker and keeps the room's flags in step with its player count.
 * Room events and the matching remote call lead to VerificarQtdPlayers, which waits in a sequence
 * before AplicarRegraSala counts. The two ChamarRPC methods only send; the work is done in the
 * methods registered on the network view.
 */
#include "game/Online/ChatAuxiliar.h"

#include "engine/World.h"
#include "game/Online/OnlineReplicacao.h"
#include "net/NetworkClient.h"

namespace game {

void ChatAuxiliar::awake() {
    if (auto* cliente = world().service<net::NetworkClient>()) cliente->addListener(*this);
    netView = gameObject().getComponent<net::NetworkView>();
    if (netView) replicacao::Registrar(*netView, *this, chamadas::kTabelaChatAuxiliar);
}

void ChatAuxiliar::onDestroy() {
    if (auto* cliente = world().service<net::NetworkClient>()) cliente->removeListener(*this);
}

void ChatAuxiliar::onMasterClientSwitched(std::int32_t actor) {
    const auto* cliente = world().service<net::NetworkClient>();
    // Only the client that has just become master starts the check.
    if (cliente && actor == cliente->localActor()) VerificarQtdPlayers();
}

void ChatAuxiliar::onPlayerLeftRoom(const net::PlayerInfo&) {
    const auto* cliente = world().service<net::NetworkClient>();
    if (cliente && cliente->isMasterClient()) VerificarQtdPlayers();
}

void ChatAuxiliar::ChamarRPCNotificacao() {
    replicacao::Enviar(netView.get(), chamadas::kNotifMensAtivar);
}

void ChatAuxiliar::NotifMensAtivar() {
    // The marker appears only while the chat panel is not visible; an unassigned panel counts as
    // closed.
    if (notification) notification->setActive(!(chatPainel && chatPainel->activeInHierarchy()));
}

void ChatAuxiliar::NotifMensDesativar() {
    if (notification) notification->setActive(false);
}

void ChatAuxiliar::ChamarRPCVerificarQtdPlayer() {
    replicacao::Enviar(netView.get(), chamadas::kVerificarQtdPlayers);
}

void ChatAuxiliar::VerificarQtdPlayers() { startSequence(VerificarSalas()); }

engine::Sequence ChatAuxiliar::VerificarSalas() {
    co_await engine::wait(kEsperaVerificar);
    AplicarRegraSala();
}

void ChatAuxiliar::AplicarRegraSala(std::size_t saindo) {
    auto* cliente = world().service<net::NetworkClient>();
    // Tested after the wait as well, because the master role can move to another client in the
    // meantime.
    if (!cliente || !cliente->isMasterClient()) return;
    auto jogadores = [cliente, saindo] {
        const std::size_t n = cliente->room()->players.size();
        // Players who are leaving may still be listed, so they are taken off; the test keeps the
        // unsigned subtraction from wrapping, and 1 listed with 2 leaving gives 0.
        return n > saindo ? n - saindo : 0;
    };
    const std::size_t maximo = cliente->room()->maxPlayers;
    // With a maximum of 4, 4 listed and 1 leaving count as 3, so both flags are set to true; a
    // count above the maximum would change neither.
    if (jogadores() < maximo) cliente->setRoomFlags(true, true);
    if (jogadores() == maximo) cliente->setRoomFlags(false, false);
}

}  // namespace game
