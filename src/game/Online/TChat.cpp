/*
 * Takes a typed line from the input field to the shared history in two hops. update or the send
 * button hands the text to sendChatOfMaster, which calls sendChatMaster on the master client; that
 * looks up who really called and relays through SendMsg, where the line is coloured, given its
 * smileys and added by Acrescentar. Connection notices follow the same two hops. isSelect tracks
 * whether the field is open for typing, and awake has to register the table before remote calls
 * can be handled.
 */
#include "game/Online/TChat.h"

#include <algorithm>

#include "engine/Keyboard.h"
#include "engine/World.h"
#include "game/Online/NomeColorido.h"
#include "game/Online/OnlineReplicacao.h"
#include "game/Online/TextoSeguro.h"
#include "net/NetworkClient.h"

namespace game {

namespace {

constexpr const char* kInicioSmiley = " <size=150%><sprite=";
constexpr const char* kFimSmiley = "><size=100%>";

// The search resumes after the inserted text, so a replacement that contains the shortcut is not
// expanded again. An empty shortcut would match at every position without end, hence the early
// return.
void Substituir(std::string& texto, const std::string& de, const std::string& para) {
    if (de.empty()) return;
    for (std::size_t i = texto.find(de); i != std::string::npos; i = texto.find(de, i + para.size()))
        texto.replace(i, de.size(), para);
}

}  // namespace

net::NetworkClient* TChat::Cliente() const { return world().service<net::NetworkClient>(); }

void TChat::awake() {
    netView = gameObject().getComponent<net::NetworkView>();
    if (netView) replicacao::Registrar(*netView, *this, chamadas::kTabelaTChat);
}

void TChat::LimparEntrada() {
    if (!TextSend) return;
    TextSend->text.clear();
}

void TChat::update() {
    if (!TextSend) return;
    const auto* teclado = world().service<engine::Keyboard>();
    if (teclado && teclado->pressed(engine::Key::Return)) {
        // The first Return opens the field; the next one sends what it holds and closes it.
        if (!isSelect) {
            TextSend->focused = true;
            isSelect = true;
            return;
        }
        if (!TextSend->text.empty()) sendChatOfMaster(TextSend->text);
        TextSend->focused = false;
        isSelect = false;
        LimparEntrada();
        return;
    }
    // Text put in while the field is closed, as AddSmiley can do, opens it, so that the next
    // Return sends instead of just focusing.
    if (!isSelect && !TextSend->text.empty()) {
        TextSend->focused = true;
        isSelect = true;
    }
}

void TChat::sendChatOfMaster(const std::string& message) {
    // Copied before LimparEntrada runs, because message may refer to the field's own text.
    const std::string texto = texto::Neutralizar(message, texto::kMaxMensagem);
    net::NetworkClient* cliente = Cliente();
    if (!texto.empty() && cliente)
        replicacao::Enviar(netView.get(), chamadas::kSendChatMaster, cliente->isMasterClient(), texto,
                           cliente->nickname());
    LimparEntrada();
}

void TChat::sendChatOfMasterViaBtn() { sendChatOfMaster(TextSend ? TextSend->text : std::string()); }

std::string TChat::NicknameDoRemetente() const {
    const net::NetworkClient* cliente = world().service<net::NetworkClient>();
    const net::CurrentRoom* sala = cliente ? cliente->room() : nullptr;
    if (!sala || !netView) return {};
    for (const net::PlayerInfo& p : sala->players)
        if (p.actor == netView->currentSender()) return p.nickname;
    return {};
}

void TChat::sendChatMaster(bool, const std::string& message, const std::string&) {
    net::NetworkClient* cliente = Cliente();
    if (!cliente || !cliente->isMasterClient()) return;
    // The flag and the nickname come from who sent it, not from what it says.
    const std::string nickname = NicknameDoRemetente();
    // An empty name means that no listed player matches the caller, so the line is dropped. A name
    // found also proves that there is a room to read masterActor from.
    if (nickname.empty()) return;
    const bool remetenteMaster = netView->currentSender() == cliente->room()->masterActor;
    replicacao::Enviar(netView.get(), chamadas::kSendMsg, remetenteMaster,
                       texto::Neutralizar(message, texto::kMaxMensagem), nickname);
}

void TChat::SendMsg(bool isMaster, const std::string& message, const std::string& nickname) {
    std::string texto = texto::Neutralizar(message, texto::kMaxMensagem);
    // Smileys go in after neutralizing, which would otherwise break the tags they add: the
    // shortcut at index 2 becomes sprite 2 drawn at 150%.
    for (std::size_t i = 0; i < ShortcutSmileys.size(); ++i)
        Substituir(texto, ShortcutSmileys[i], kInicioSmiley + std::to_string(i) + kFimSmiley);
    Acrescentar((isMaster ? kCorMaster : kCorOutros) + NomeColorido::ParaMostrar(nickname) + kMeioLinha + texto +
                kFimLinha);
}

void TChat::SendMsgConnection(const std::string& name) {
    replicacao::Enviar(netView.get(), chamadas::kSendMsgConnectionMaster, name);
}

void TChat::SendMsgConnectionMaster(const std::string&) {
    net::NetworkClient* cliente = Cliente();
    if (!cliente || !cliente->isMasterClient()) return;
    const std::string nickname = NicknameDoRemetente();
    if (!nickname.empty()) replicacao::Enviar(netView.get(), chamadas::kSendMsgConnectionAll, nickname);
}

void TChat::SendMsgConnectionAll(const std::string& name) {
    Acrescentar(kInicioConexao + NomeColorido::ParaMostrar(name) + kFimConexao);
}

void TChat::Acrescentar(const std::string& linha) {
    if (!TextChat) return;
    std::string& historico = TextChat->text;
    historico += linha;
    // With 103 newlines the loop below cuts three times, each time just after the first newline,
    // and stops at 100.
    std::size_t linhas = static_cast<std::size_t>(std::count(historico.begin(), historico.end(), '\n'));
    while (linhas-- > kLinhasMantidas) historico.erase(0, historico.find('\n') + 1);
    // The newest line in view.
    if (myScrollRect) myScrollRect->verticalPosition = 0;
}

void TChat::ShowSmileys() {
    if (FrameSmiley) FrameSmiley->setActive(!FrameSmiley->activeSelf());
}

void TChat::AddSmiley(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= ShortcutSmileys.size()) return;
    if (TextSend) TextSend->text += " " + ShortcutSmileys[static_cast<std::size_t>(index)];
    if (FrameSmiley) FrameSmiley->setActive(false);
}

// Marks the field as open after a click, so that Return sends at once.
void TChat::SelectInputByClick() { isSelect = true; }

}  // namespace game
