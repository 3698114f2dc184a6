#pragma once
// One phone's chat connection. Serviced once per frame; what it queued goes out
// then and every callback arrives inside that call, on the main thread.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/ChatChannel.h"
#include "chat/ChatListener.h"
#include "chat/ChatMessages.h"
#include "net/Link.h"

namespace chat {

class ChatClient {
public:
    explicit ChatClient(ChatListener& listener) : listener_(listener) {}

    // The user id is the one the room service gave this phone's connection; the
    // token proves it to the chat service.
    bool connect(std::shared_ptr<net::Link> link, const std::string& userId, const std::string& token);
    void service();
    void disconnect(const std::string& cause);

    ChatState state() const { return state_; }
    bool canChat() const { return state_ == ChatState::Connected; }
    const std::string& userId() const { return userId_; }

    bool subscribe(const std::vector<std::string>& channels, int historyLength);
    bool unsubscribe(const std::vector<std::string>& channels);
    bool publishMessage(const std::string& channel, const std::string& text);
    bool sendPrivateMessage(const std::string& target, const std::string& text);
    bool sendPrivateMessage(const std::string& target, const Payload& bytes, bool encrypt);
    bool setOnlineStatus(std::int32_t status);

    // Null when this client holds no channel of that name. A room's channel comes
    // before a private one of the same name: what a channel is, the client knows,
    // not its name.
    ChatChannel* tryGetChannel(const std::string& name);
    // The private channel with another user is named "me:them"; its other user, or
    // nothing when `channel` is not a private channel this client holds.
    std::optional<std::string> privateChannelPeer(const std::string& channel) const;
    std::string privateChannelName(const std::string& other) const { return userId_ + ":" + other; }

    static constexpr std::size_t kLinesKept = 100;

private:
    bool queue(ChatMessage message);
    void handle(const ChatMessage& message);
    void setState(ChatState state);
    ChatChannel& channel(std::map<std::string, ChatChannel>& channels, const std::string& name, bool isPrivate);

    ChatListener& listener_;
    std::shared_ptr<net::Link> link_;
    std::string userId_;
    ChatState state_ = ChatState::Disconnected;
    std::vector<ChatMessage> outgoing_;
    std::map<std::string, ChatChannel> channels_;
    // Apart from the rooms' channels, so that a room named like one cannot take its lines.
    std::map<std::string, ChatChannel> privateChannels_;
};

}  // namespace chat
