#pragma once
// The chat service: channels with a bounded history, subscriptions, public and
// private messages. A line's sender is the user id its connection proved, never
// a name taken from the text; one connection at a time holds a user id.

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

namespace chat {

class ChatService {
public:
    // Asked for every user id a client claims: the nickname to show for it, or
    // nothing when the token does not prove it (the room service vouches).
    using Verifier = std::function<std::optional<std::string>(const std::string& userId, const std::string& token)>;
    // Asked before a user joins a channel: only the members of a room take its channel.
    using Admission = std::function<bool(const std::string& userId, const std::string& channel)>;

    ChatService(Verifier verifier, Admission admission, std::size_t historyKept = 100)
        : verifier_(std::move(verifier)), admission_(std::move(admission)), historyKept_(historyKept) {}

    // A new in-process connection; the client keeps the returned end.
    std::shared_ptr<net::Link> connect();
    // A new connection over a link made elsewhere (a socket, say).
    void accept(std::shared_ptr<net::Link> link);
    // Closes every connection: the service is going away.
    void closeAll();
    void pump();

    engine::Log& log() { return log_; }
    // The lines a channel keeps, oldest first.
    std::vector<ChatLine> history(const std::string& channel) const;

private:
    struct Connection {
        int id = 0;
        std::shared_ptr<net::Link> link;
        std::string userId;  // empty until proven
        std::string nickname;
    };
    struct Channel {
        std::deque<ChatLine> lines;
        std::set<int> subscribers;
    };

    void handle(Connection& c, const ChatMessage& message);
    void authenticate(Connection& c, const msg::Authenticate& m);
    void subscribe(Connection& c, const msg::Subscribe& m);
    void send(Connection& c, const ChatMessage& message);
    void sendToChannel(const std::string& name, const ChatMessage& message, int except = 0);
    void leaveAll(Connection& c);
    void close(Connection& c);

    Verifier verifier_;
    Admission admission_;
    std::size_t historyKept_;
    engine::Log log_;
    net::Connections<Connection> connections_;
    std::map<std::string, Connection*> users_;  // proven user id to its connection
    std::map<std::string, Channel> channels_;
};

}  // namespace chat
