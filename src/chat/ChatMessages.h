/*
 * Defines the chat protocol as plain comparable structs, gathered in one variant that both ends
 * take apart by kind. A client signs in with Authenticate before the service acts on anything
 * else, and the service answers or relays with the second group. Client messages name no sender,
 * apart from the id claimed at sign-in: the service fills it in from the connection, so a relayed
 * line carries the proven identity.
 */
#pragma once
// Every message between a chat client and the chat service, one struct a kind.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace chat {

using Payload = std::vector<std::uint8_t>;

struct ChatLine {
    std::string sender;      // the user id the sender's connection proved
    std::string senderName;  // the nickname shown for it
    std::string text;
    friend bool operator==(const ChatLine&, const ChatLine&) = default;
};

namespace msg {

// Client to service.
struct Authenticate {
    std::string userId;
    // Checked together with the user id by the service's verifier, which yields the nickname.
    std::string token;
    friend bool operator==(const Authenticate&, const Authenticate&) = default;
};
struct Subscribe {
    std::vector<std::string> channels;
    // Lines of history wanted; the service clamps it, so a negative value asks for none.
    std::int32_t historyLength = 0;
    friend bool operator==(const Subscribe&, const Subscribe&) = default;
};
struct Unsubscribe {
    std::vector<std::string> channels;
    friend bool operator==(const Unsubscribe&, const Unsubscribe&) = default;
};
struct Publish {
    std::string channel;
    std::string text;
    friend bool operator==(const Publish&, const Publish&) = default;
};
struct SendPrivate {
    std::string target;
    std::string text;
    Payload bytes;  // a private message carries a text or bytes
    // Says which of the two counts, so that an empty text and empty bytes stay distinct.
    bool isBytes = false;
    bool encrypt = false;
    friend bool operator==(const SendPrivate&, const SendPrivate&) = default;
};
struct SetStatus {
    std::int32_t status = 0;
    friend bool operator==(const SetStatus&, const SetStatus&) = default;
};
struct Leave {
    std::string cause;
    friend bool operator==(const Leave&, const Leave&) = default;
};

// Service to client.
struct Authenticated {
    std::string userId;
    friend bool operator==(const Authenticated&, const Authenticated&) = default;
};
// Answers a rejected sign-in as well as a rejected channel, and does not name the channel.
struct Refused {
    std::string reason;
    friend bool operator==(const Refused&, const Refused&) = default;
};
struct Subscribed {
    std::string channel;
    // Oldest first, and shorter than asked for when the lines would not fit one message.
    std::vector<ChatLine> history;
    friend bool operator==(const Subscribed&, const Subscribed&) = default;
};
struct Unsubscribed {
    std::string channel;
    friend bool operator==(const Unsubscribed&, const Unsubscribed&) = default;
};
struct ChannelMessage {
    std::string channel;
    ChatLine line;
    friend bool operator==(const ChannelMessage&, const ChannelMessage&) = default;
};
struct PrivateArrived {
    std::string sender;
    std::string senderName;
    // Lets the sender's own echoed copy be filed under the user it went to.
    std::string target;
    std::string text;
    Payload bytes;
    bool isBytes = false;
    friend bool operator==(const PrivateArrived&, const PrivateArrived&) = default;
};
struct UserSubscribed {
    std::string channel;
    std::string user;
    // False when the user unsubscribed, left or lost the connection.
    bool subscribed = true;
    friend bool operator==(const UserSubscribed&, const UserSubscribed&) = default;
};
struct StatusUpdate {
    std::string user;
    std::int32_t status = 0;
    friend bool operator==(const StatusUpdate&, const StatusUpdate&) = default;
};

}  // namespace msg

// The kind byte on the wire is the index in this list; append only.
using ChatMessage = std::variant<msg::Authenticate, msg::Subscribe, msg::Unsubscribe, msg::Publish, msg::SendPrivate,
                                 msg::SetStatus, msg::Leave, msg::Authenticated, msg::Refused, msg::Subscribed,
                                 msg::Unsubscribed, msg::ChannelMessage, msg::PrivateArrived, msg::UserSubscribed,
                                 msg::StatusUpdate>;

}  // namespace chat
