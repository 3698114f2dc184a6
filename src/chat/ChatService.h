#pragma once
// The chat service: channels with a bounded history, subscriptions, public and
// private messages. A line's sender is the user id its connection proved, never
// a name taken from the text; one connection at a time holds a user id.

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chat/ChatMessages.h"
#include "engine/Log.h"
#include "net/Connections.h"
#include "net/Link.h"
#include "net/Refusals.h"

namespace chat {

struct ChatServiceSettings {
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Lines a channel keeps for those who subscribe later.
    std::size_t historyKept = 100;
    // How long a channel nobody is in keeps its history before it goes.
    std::chrono::milliseconds emptyChannelKept = std::chrono::minutes(5);
    // The service's time; the steady clock unless a test sets its own.
    Clock clock;
    // How long one who left a room may still speak on its channel: its farewell line
    // (the game sends it as it leaves, or once it learns it was removed).
    std::chrono::milliseconds farewellKept = std::chrono::seconds(3);
};

class ChatService {
public:
    // Asked for every user id a client claims: the nickname to show for it, or
    // nothing when the token does not prove it (the room service vouches).
    using Verifier = std::function<std::optional<std::string>(const std::string& userId, const std::string& token)>;
    // Asked before a user joins a channel: only the members of a room take its channel.
    using Admission = std::function<bool(const std::string& userId, const std::string& channel)>;

    ChatService(Verifier verifier, Admission admission, ChatServiceSettings settings = {});
    ChatService(Verifier verifier, Admission admission, std::size_t historyKept)
        : ChatService(std::move(verifier), std::move(admission), ChatServiceSettings{historyKept, {}, {}}) {}

    // A new in-process connection; the client keeps the returned end.
    std::shared_ptr<net::Link> connect();
    // A new connection over a link made elsewhere (a socket, say).
    void accept(std::shared_ptr<net::Link> link);
    // Closes every connection: the service is going away.
    void closeAll();
    // Handles what arrived, then lets go of the channels empty for longer than the setting.
    void pump();

    // The room service's word that a user is no longer in the room of `channel`: the
    // user is taken off it once `farewellKept` has passed, so that its farewell line
    // is taken first. A room that closed takes its channel and history with it at
    // once, so a later room given that name starts afresh.
    void leftRoom(const std::string& userId, const std::string& channel, bool roomClosed);

    engine::Log& log() { return log_; }
    // The lines a channel keeps, oldest first.
    std::vector<ChatLine> history(const std::string& channel) const;
    std::size_t channelCount() const { return channels_.size(); }

private:
    struct Connection {
        int id = 0;
        std::shared_ptr<net::Link> link;
        std::string userId;  // empty until proven
        std::string nickname;
        std::set<std::string> channels;  // those it is subscribed to
        net::Refusals refusals;
    };
    using TimePoint = std::chrono::steady_clock::time_point;
    // Channels nobody is in, by the time the last one left.
    using EmptyChannels = std::multimap<TimePoint, std::string>;
    struct Channel {
        std::deque<ChatLine> lines;
        std::set<int> subscribers;
        std::optional<EmptyChannels::iterator> empty;  // its place there while nobody is in it
    };

    void handle(Connection& c, const ChatMessage& message);
    // Counted against `c`, and logged while that is due.
    void refuse(Connection& c, const std::string& what);
    void authenticate(Connection& c, const msg::Authenticate& m);
    void subscribe(Connection& c, const msg::Subscribe& m);
    void send(Connection& c, const ChatMessage& message);
    void sendToChannel(const std::string& name, const ChatMessage& message, int except = 0);
    // Takes `c` off the channel and tells those left; false when it was not on it.
    bool unsubscribe(Connection& c, const std::string& name);
    void leaveAll(Connection& c);
    void close(Connection& c);
    void forgetChannel(const std::string& name);
    void forgetExpiredChannels();
    void takeOffLeavers();

    Verifier verifier_;
    Admission admission_;
    ChatServiceSettings settings_;
    engine::Log log_;
    net::Connections<Connection> connections_;
    std::map<std::string, Connection*> users_;  // proven user id to its connection
    std::map<std::string, Channel> channels_;
    EmptyChannels emptyChannels_;
    // Users the room service said left a room, and that room's channel.
    struct Leaver {
        std::string userId, channel;
        TimePoint until;
    };
    std::vector<Leaver> leavers_;
};

}  // namespace chat
