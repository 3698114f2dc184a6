/*
 * Runs the in-game chat panel on top of a ChatClient. start() prepares the texts and the room's
 * channel name and then connects; update() services the client on each frame. From there the
 * listener callbacks carry the flow: onConnected() subscribes, onSubscribed() posts the join line
 * and shows the first channel, and arriving messages redraw the panel. Outgoing text is
 * neutralised and wrapped in a colour form, and LinhaParaMostrar() takes it apart again for
 * display. ShowChannel() sets selectedChannelName, which decides where lines are sent, what is
 * cleared and which arrivals cause a redraw.
 */
#include "game/Online/ChatGuiZuno.h"

#include <array>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Keyboard.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Online/ChatAuxiliar.h"
#include "game/Online/NomeColorido.h"
#include "game/Online/TextoSeguro.h"
#include "net/NetworkClient.h"
#include "platform/Localisation.h"

namespace game {

namespace {

constexpr int kModuloUsuario = 99;

// Without a localisation service the key itself is returned, so a join or leave line still has
// some text.
std::string Localizado(engine::World& world, const char* chave) {
    auto* tabela = world.service<platform::Localisation>();
    return tabela ? tabela->text(chave) : chave;
}

}  // namespace

std::string ChatGuiZuno::Embrulhar(const Forma& forma, const std::string& texto) {
    return forma.inicio + texto + forma.fim;
}

// Tries each form in turn and rebuilds the line from its own constants, so the colour tags shown
// are the ones added here. The middle is neutralised again although SendChatMessage() already did
// so, because an arriving line is whatever text its sender published.
std::string ChatGuiZuno::LinhaParaMostrar(const chat::ChatLine& linha) {
    std::string mostrada = NomeColorido::ParaMostrar(linha.senderName) + ": ";
    const std::string_view t = linha.text;
    for (const Forma& forma : std::array{kLinhaPropria, kLinhaOutros, kLinhaEntrou, kLinhaSaiu}) {
        const std::string_view inicio = forma.inicio, fim = forma.fim;
        // The size check keeps opening and closing from overlapping and the subtraction below from
        // wrapping around. For "<color=red> oi </color>" the 23 characters less 12 and 9 leave the
        // 2 of "oi".
        if (t.size() < inicio.size() + fim.size() || !t.starts_with(inicio) || !t.ends_with(fim)) continue;
        const std::string_view meio = t.substr(inicio.size(), t.size() - inicio.size() - fim.size());
        return mostrada + Embrulhar(forma, texto::Neutralizar(meio, texto::kMaxMensagem));
    }
    // Not one of the forms a phone of this game publishes: shown as it was written.
    return mostrada + texto::Neutralizar(t, texto::kMaxMensagem);
}

// An unset view counts as not ours: lines then go out in blue and sending lights no badge.
bool ChatGuiZuno::NetViewProprio() const { return netView && netView->isMine(); }

// Connect() comes last because onConnected() needs nomeSala and Connect() needs the settings
// copied here. nomeSala stays as it was when there is no room or its property is not a string.
void ChatGuiZuno::start() {
    txtSaiu = Localizado(world(), kTxtSaiu);
    txtEntrou = Localizado(world(), kTxtEntrou);
    if (ChatPanel) ChatPanel->setActive(false);
    if (UserName.empty()) {
        // A fallback name that Connect() replaces when the room service has given an id. At 12.5
        // seconds, 12500 % 99 is 26, giving "user26"; the suffix runs from 0 to 98, so two phones
        // can get the same one.
        const auto ms = static_cast<long long>(world().clock().unscaledTime() * 1000);
        UserName = kPrefixoUsuario + std::to_string(ms % kModuloUsuario);
    }
    if (const auto* servidores = world().service<net::ServerSettings>()) chatAppSettings = *servidores;
    if (chatAppSettings.appIdChat.empty()) world().log().error("chat: the server settings name no chat application");
    const auto* cliente = world().service<net::NetworkClient>();
    if (const net::CurrentRoom* sala = cliente ? cliente->room() : nullptr)
        if (const net::NetValue* nome = sala->property(kChatName))
            if (const auto* texto = std::get_if<std::string>(nome)) nomeSala = *texto;
    Connect();
}

void ChatGuiZuno::update() {
    if (chatClient) chatClient->service();
}

// Can run again: the previous client is disconnected before a new one takes its place. If no link
// can be made, chatClient still exists but is never connected, so a non-null pointer does not mean
// the chat is online.
void ChatGuiZuno::Connect() {
    const auto* cliente = world().service<net::NetworkClient>();
    // The id the room service gave this connection: nicknames are not unique, so they are only shown.
    if (cliente && !cliente->chatUserId().empty()) UserName = cliente->chatUserId();
    if (chatClient) chatClient->disconnect(kCausaDesconectar);
    chatClient = std::make_unique<chat::ChatClient>(*this);
    std::shared_ptr<net::Link> link = chatAppSettings.connectChat ? chatAppSettings.connectChat() : nullptr;
    if (!link) {
        world().log().error("chat: this phone has no way to reach the chat service");
        return;
    }
    chatClient->connect(std::move(link), UserName, cliente ? cliente->chatToken() : std::string());
}

void ChatGuiZuno::LimparEntrada() {
    if (InputFieldChat) InputFieldChat->text.clear();
}

// The input is passed by reference, so the field may be cleared only after SendChatMessage() has
// finished with it.
void ChatGuiZuno::OnClickSend() {
    if (!InputFieldChat) return;
    SendChatMessage(InputFieldChat->text);
    LimparEntrada();
}

// held() stays true while the key is down. Clearing the field makes repeated calls harmless, since
// SendChatMessage() ignores an empty line.
void ChatGuiZuno::OnEnterSend() {
    const auto* teclado = world().service<engine::Keyboard>();
    if (!InputFieldChat || !teclado || !(teclado->held(engine::Key::Return) || teclado->held(engine::Key::KeypadEnter)))
        return;
    SendChatMessage(InputFieldChat->text);
    LimparEntrada();
}

void ChatGuiZuno::SendChatMessage(const std::string& inputLine) {
    if (inputLine.empty() || !chatClient) return;
    // A loop-back of the private path, then the word goes out like any other.
    if (inputLine == kLinhaTeste) {
        // The payload is TestLength zero bytes, 2048 unless changed, addressed to this client's
        // own id.
        testBytes.assign(static_cast<std::size_t>(TestLength), 0);
        chatClient->sendPrivateMessage(UserName, testBytes, true);
    }
    // The text is neutralised before it is wrapped; the other way round, the form's own tags would
    // be neutralised too.
    const std::string linha =
        Embrulhar(NetViewProprio() ? kLinhaPropria : kLinhaOutros, texto::Neutralizar(inputLine, texto::kMaxMensagem));
    // A room's channel may have a ':' in its name; only a private channel the client holds is one.
    if (const std::optional<std::string> outro = chatClient->privateChannelPeer(selectedChannelName)) {
        // Returning here keeps private lines from lighting the other players' badge.
        chatClient->sendPrivateMessage(*outro, linha);
        return;
    }
    chatClient->publishMessage(selectedChannelName, linha);
    if (NetViewProprio() && chatAux) chatAux->ChamarRPCNotificacao();
}

// Both the channel's lines and the panel text must go: ShowChannel() rebuilds the text from the
// channel, so old lines would return with the next message.
void ChatGuiZuno::DeletarMensagens() {
    if (chat::ChatChannel* canal = chatClient ? chatClient->tryGetChannel(selectedChannelName) : nullptr)
        canal->clearMessages();
    if (CurrentChannelText) CurrentChannelText->text.clear();
}

// Redraws the whole panel from the lines the channel holds. An unknown channel leaves the
// selection and text untouched, while a missing text widget still lets the selection change.
void ChatGuiZuno::ShowChannel(const std::string& channelName) {
    if (channelName.empty()) return;
    chat::ChatChannel* canal = chatClient ? chatClient->tryGetChannel(channelName) : nullptr;
    if (!canal) {
        world().log().info("chat: no channel named \"" + channelName + "\" to show");
        return;
    }
    selectedChannelName = channelName;
    if (!CurrentChannelText) return;
    std::string texto;
    for (const chat::ChatLine& linha : canal->lines()) {
        if (!texto.empty()) texto += "\n";
        texto += LinhaParaMostrar(linha);
    }
    CurrentChannelText->text = std::move(texto);
}

void ChatGuiZuno::OnDisconnected() {
    if (saiu_) return;
    // Set before any call below, so a repeated request, even one made during this routine, does
    // nothing. onConnected() clears it for the next connection.
    saiu_ = true;
    if (Carro* carro = Carro::Instance(); carro && carro->netView && carro->netView->isMine() && chatAux)
        chatAux->ChamarRPCNotificacao();
    // The leave line has to be published before the unsubscribe at the end, while the channel is
    // still joined.
    if (chatClient)
        chatClient->publishMessage(selectedChannelName,
                                   Embrulhar(kLinhaSaiu, texto::Neutralizar(txtSaiu, texto::kMaxMensagem)));
    if (chatAux) chatAux->ChamarRPCVerificarQtdPlayer();
    if (chatClient) chatClient->unsubscribe(ChannelsToJoinOnConnect);
}

void ChatGuiZuno::debugReturn(chat::DebugLevel level, const std::string& message) {
    switch (level) {
    case chat::DebugLevel::Error: world().log().error(message); break;
    case chat::DebugLevel::Warning: world().log().warning(message); break;
    default: world().log().info(message); break;
    }
}

// Passing the room's current open flag back to setRoomFlags() changes only its listing. An empty
// channel list subscribes to nothing; otherwise element 0 is overwritten with nomeSala and further
// entries are kept.
void ChatGuiZuno::onConnected() {
    saiu_ = false;
    if (listPlayer) listPlayer();
    auto* cliente = world().service<net::NetworkClient>();
    // Rooms are created unlisted: a new room shows in the lobby from here on.
    if (cliente && cliente->isMasterClient()) cliente->setRoomFlags(cliente->room()->isOpen, true);
    if (!ChannelsToJoinOnConnect.empty()) {
        ChannelsToJoinOnConnect[0] = nomeSala;
        chatClient->subscribe(ChannelsToJoinOnConnect, HistoryLengthToFetch);
    }
    if (ChatPanel) ChatPanel->setActive(true);
    chatClient->setOnlineStatus(kStatusOnline);
}

void ChatGuiZuno::onDisconnected() { OnDisconnected(); }

void ChatGuiZuno::onSubscribed(const std::vector<std::string>& channels, const std::vector<bool>&) {
    for (const std::string& canal : channels) {
        chatClient->publishMessage(canal, Embrulhar(kLinhaEntrou, texto::Neutralizar(txtEntrou, texto::kMaxMensagem)));
        if (chatAux) chatAux->ChamarRPCVerificarQtdPlayer();
    }
    if (!channels.empty()) ShowChannel(channels.front());
}

void ChatGuiZuno::onUnsubscribed(const std::vector<std::string>& channels) {
    for (const std::string& canal : channels) world().log().info("chat: left the channel \"" + canal + "\"");
}

// The arriving lists are not used, because ShowChannel() reads the channel's own lines. Messages
// for another channel appear once that channel is shown.
void ChatGuiZuno::onGetMessages(const std::string& channel, const std::vector<std::string>&,
                                const std::vector<std::string>&) {
    if (channel == selectedChannelName) ShowChannel(channel);
}

void ChatGuiZuno::onPrivateMessage(const std::string&, const chat::msg::PrivateArrived& message,
                                   const std::string& channelName) {
    if (message.isBytes) world().log().info("chat: a private message of " + std::to_string(message.bytes.size()) + " bytes");
    if (channelName == selectedChannelName) ShowChannel(channelName);
}

void ChatGuiZuno::onErrorInfo(const std::string& channel, const std::string& error) {
    world().log().warning("chat: " + (channel.empty() ? std::string() : channel + ": ") + error);
}

void ChatGuiZuno::onDestroy() {
    if (chatClient) chatClient->disconnect(kCausaDesconectar);
}

// The leave routine runs before leaveRoom(), so its badge and upkeep requests are made while this
// player is still in the room.
void ChatGuiZuno::onApplicationQuit() {
    OnDisconnected();
    if (auto* cliente = world().service<net::NetworkClient>()) cliente->leaveRoom(true);
    // No frame follows: what the leave routine queued goes out now.
    if (chatClient) chatClient->service();
}

}  // namespace game
