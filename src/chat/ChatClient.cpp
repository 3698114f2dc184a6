/*
 * Runs one user's side of the chat: subscribing and publishing calls only queue messages, and
 * service() encodes and sends them, then decodes what arrived and hands it to the listener.
 * connect() must come first and queues the sign-in; until the service's answer moves the state to
 * Connected, queue() turns other messages away. Incoming lines land in the channel maps before the
 * listener hears of them, so a callback can already read them through tryGetChannel(). The
 * connection ends through disconnect() or when service() finds the link closed.
 */
#include "chat/ChatClient.h"
#include "engine/Overloaded.h"

#include "chat/ChatWire.h"

namespace chat {

void ChatClient::setState(ChatState state) {
    // A repeated state gives the listener no second callback.
    if (state == state_) return;
    state_ = state;
    listener_.onChatStateChange(state);
}

bool ChatClient::connect(std::shared_ptr<net::Link> link, const std::string& userId, const std::string& token) {
    if (!link || state_ != ChatState::Disconnected) return false;
    link_ = std::move(link);
    userId_ = userId;
    // Lines of the last connection stay readable after a disconnect and go here, when the next one
    // starts.
    channels_.clear();
    privateChannels_.clear();
    outgoing_.clear();
    setState(ChatState::Connecting);
    // Goes straight into outgoing_, because queue() refuses anything until the state is Connected.
    // It leaves with the next service().
    outgoing_.push_back(msg::Authenticate{userId, token});
    return true;
}

bool ChatClient::queue(ChatMessage message) {
    if (!canChat()) {
        listener_.debugReturn(DebugLevel::Warning, "chat: not connected, nothing sent");
        return false;
    }
    outgoing_.push_back(std::move(message));
    return true;
}

bool ChatClient::subscribe(const std::vector<std::string>& channels, int historyLength) {
    return queue(msg::Subscribe{channels, historyLength});
}
bool ChatClient::unsubscribe(const std::vector<std::string>& channels) { return queue(msg::Unsubscribe{channels}); }
bool ChatClient::publishMessage(const std::string& channel, const std::string& text) {
    return queue(msg::Publish{channel, text});
}
bool ChatClient::sendPrivateMessage(const std::string& target, const std::string& text) {
    return queue(msg::SendPrivate{target, text, {}, false, false});
}
bool ChatClient::sendPrivateMessage(const std::string& target, const Payload& bytes, bool encrypt) {
    return queue(msg::SendPrivate{target, {}, bytes, true, encrypt});
}
bool ChatClient::setOnlineStatus(std::int32_t status) { return queue(msg::SetStatus{status}); }

void ChatClient::disconnect(const std::string& cause) {
    if (state_ == ChatState::Disconnected) return;
    setState(ChatState::Disconnecting);
    // Leave is sent at once rather than queued, since no service() will follow with this link;
    // messages still queued are dropped unsent.
    if (link_ && link_->open()) {
        if (auto bytes = encode(msg::Leave{cause})) link_->send(std::move(*bytes));
        link_->close();
    }
    link_.reset();
    outgoing_.clear();
    setState(ChatState::Disconnected);
    listener_.onDisconnected();
}

ChatChannel* ChatClient::tryGetChannel(const std::string& name) {
    if (auto it = channels_.find(name); it != channels_.end()) return &it->second;
    if (auto it = privateChannels_.find(name); it != privateChannels_.end()) return &it->second;
    return nullptr;
}

std::optional<std::string> ChatClient::privateChannelPeer(const std::string& channel) const {
    if (channels_.count(channel) || !privateChannels_.count(channel)) return std::nullopt;
    // With user id "7" the prefix is "7:", so "7:12" gives "12". Cutting off the known prefix
    // instead of splitting at a colon keeps ids that contain one whole.
    const std::string mine = privateChannelName("");
    if (!channel.starts_with(mine)) return std::nullopt;
    return channel.substr(mine.size());
}

ChatChannel& ChatClient::channel(std::map<std::string, ChatChannel>& channels, const std::string& name,
                                 bool isPrivate) {
    auto it = channels.find(name);
    if (it == channels.end()) it = channels.emplace(name, ChatChannel(name, isPrivate, kLinesKept)).first;
    return it->second;
}

void ChatClient::service() {
    if (!link_) return;
    for (ChatMessage& m : outgoing_) {
        auto bytes = encode(m);
        if (!bytes) {
            listener_.debugReturn(DebugLevel::Error, "chat: a message over the wire limits was not sent");
            continue;
        }
        link_->send(std::move(*bytes));
    }
    outgoing_.clear();
    for (net::Bytes& bytes : link_->receive()) {
        Decoded d = decode(bytes);
        if (!d.message) {
            listener_.debugReturn(DebugLevel::Warning, "chat: dropped a malformed message: " + d.error);
            continue;
        }
        handle(*d.message);
        // A callback inside handle() may call disconnect(), which resets link_; the remaining
        // messages are then left unhandled.
        if (!link_) return;
    }
    // Tested after the messages are handled, so a refusal sent just before the service closed the
    // link still reaches the listener.
    if (!link_->open()) {
        link_.reset();
        setState(ChatState::Disconnected);
        listener_.onDisconnected();
    }
}

void ChatClient::handle(const ChatMessage& message) {
    std::visit(engine::Overloaded{
                   [&](const msg::Authenticated&) {
                       setState(ChatState::Connected);
                       listener_.onConnected();
                   },
                   [&](const msg::Refused& m) {
                       // The state stays as it is: the service refuses a single channel with this
                       // same message and keeps the link, while after a refused sign-in it closes
                       // the link and service() notices.
                       listener_.onErrorInfo("", m.reason);
                       listener_.debugReturn(DebugLevel::Error, "chat: refused: " + m.reason);
                   },
                   [&](const msg::Subscribed& m) {
                       ChatChannel& c = channel(channels_, m.channel, false);
                       for (const ChatLine& line : m.history) c.add(line);
                       listener_.onSubscribed({m.channel}, {true});
                   },
                   [&](const msg::Unsubscribed& m) {
                       channels_.erase(m.channel);
                       listener_.onUnsubscribed({m.channel});
                   },
                   [&](const msg::ChannelMessage& m) {
                       channel(channels_, m.channel, false).add(m.line);
                       listener_.onGetMessages(m.channel, {m.line.sender}, {m.line.text});
                   },
                   [&](const msg::PrivateArrived& m) {
                       // The service echoes a private message to its sender, so both directions go
                       // under the other user: for user "7", a message from "7" to "12" and one
                       // from "12" to "7" both land in "7:12".
                       const std::string other = m.sender == userId_ ? m.target : m.sender;
                       const std::string name = privateChannelName(other);
                       channel(privateChannels_, name, true)
                           .add({m.sender, m.senderName, m.isBytes ? std::string() : m.text});
                       listener_.onPrivateMessage(m.sender, m, name);
                   },
                   [&](const msg::UserSubscribed& m) {
                       if (m.subscribed)
                           listener_.onUserSubscribed(m.channel, m.user);
                       else
                           listener_.onUserUnsubscribed(m.channel, m.user);
                   },
                   [&](const msg::StatusUpdate& m) { listener_.onStatusUpdate(m.user, m.status); },
                   [&](const auto&) {
                       listener_.debugReturn(DebugLevel::Warning, "chat: a client-to-service message arrived");
                   },
               },
               message);
}

}  // namespace chat
