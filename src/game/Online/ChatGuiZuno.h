#pragma once
// The game scene's chat: connects to the chat service under the id the room
// service gave this connection, shows every line under its sender's nickname,
// joins the room's channel, posts the join and leave lines, sends and shows
// lines in their colour forms, and lights the other players' badge.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chat/ChatClient.h"
#include "chat/ChatListener.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "net/Messages.h"
#include "net/NetworkView.h"
#include "net/ServerSettings.h"

namespace game {

class ChatAuxiliar;

class ChatGuiZuno : public engine::Component, public chat::ChatListener {
public:
    static constexpr const char* kTxtEntrou = "txtEntrou";
    static constexpr const char* kTxtSaiu = "txtSaiu";
    static constexpr const char* kChatName = net::kChatChannelProperty;
    static constexpr const char* kPrefixoUsuario = "user";
    static constexpr const char* kLinhaTeste = "test";
    static constexpr const char* kCausaDesconectar = "client logic";
    static constexpr std::int32_t kStatusOnline = 2;
    // The four forms a published line takes: opening and closing around the text.
    struct Forma {
        const char* inicio;
        const char* fim;
    };
    static constexpr Forma kLinhaPropria{"<color=red> ", " </color>"};
    static constexpr Forma kLinhaOutros{"<color=blue>", "</color> "};
    static constexpr Forma kLinhaEntrou{" <color=yellow> ", " </color> "};
    static constexpr Forma kLinhaSaiu{"<color=yellow>", "</color>"};

    // Refreshes the in-room player list; unset while the scene has none.
    std::function<void()> listPlayer;
    engine::Ref<ChatAuxiliar> chatAux;
    std::string txtEntrou, txtSaiu;
    // Decides who writes in red and who lights the badges.
    engine::Ref<net::NetworkView> netView;
    // Element 0 becomes the room's channel on connect.
    std::vector<std::string> ChannelsToJoinOnConnect{""};
    std::int32_t HistoryLengthToFetch = 0;
    // The chat user id: the room service's id for this connection, not the nickname.
    std::string UserName;
    std::string selectedChannelName;
    std::unique_ptr<chat::ChatClient> chatClient;
    net::ServerSettings chatAppSettings;
    engine::Ref<engine::GameObject> ChatPanel;
    engine::Ref<engine::InputField> InputFieldChat;
    engine::Ref<engine::Text> CurrentChannelText;
    std::string nomeSala;
    std::int32_t TestLength = 2048;
    chat::Payload testBytes;

    void Connect();
    void OnClickSend();
    void OnEnterSend();
    void SendChatMessage(const std::string& inputLine);
    void DeletarMensagens();
    void ShowChannel(const std::string& channelName);
    // The leave routine: badges, the leave line, upkeep, unsubscribe; once per connection,
    // however many of the leave button, the player list and the chat client ask for it.
    void OnDisconnected();

    // A line of a channel as the panel shows it: the sender's nickname and a line
    // of one of the four forms, or either as plain text when it is of another form.
    static std::string LinhaParaMostrar(const chat::ChatLine& linha);
    static std::string Embrulhar(const Forma& forma, const std::string& texto);

    void debugReturn(chat::DebugLevel level, const std::string& message) override;
    void onConnected() override;
    void onDisconnected() override;
    void onSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) override;
    void onUnsubscribed(const std::vector<std::string>& channels) override;
    void onGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages) override;
    void onPrivateMessage(const std::string& sender, const chat::msg::PrivateArrived& message,
                          const std::string& channelName) override;
    void onErrorInfo(const std::string& channel, const std::string& error) override;

    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationQuit() override;

private:
    bool NetViewProprio() const;
    bool saiu_ = false;
    void LimparEntrada();
};

}  // namespace game
