#pragma once
// What a chat client tells its owner; every call arrives inside ChatClient::service.

#include <cstdint>
#include <string>
#include <vector>

#include "chat/ChatMessages.h"

namespace chat {

enum class ChatState { Disconnected, Connecting, Connected, Disconnecting };
enum class DebugLevel { Error = 1, Warning = 2, Info = 3 };

class ChatListener {
public:
    virtual ~ChatListener() = default;
    virtual void debugReturn(DebugLevel, const std::string&) {}
    virtual void onChatStateChange(ChatState) {}
    virtual void onConnected() {}
    virtual void onDisconnected() {}
    virtual void onSubscribed(const std::vector<std::string>& /*channels*/, const std::vector<bool>& /*results*/) {}
    virtual void onUnsubscribed(const std::vector<std::string>& /*channels*/) {}
    virtual void onGetMessages(const std::string& /*channel*/, const std::vector<std::string>& /*senders*/,
                               const std::vector<std::string>& /*messages*/) {}
    // The message is a text, or bytes when `isBytes`.
    virtual void onPrivateMessage(const std::string& /*sender*/, const msg::PrivateArrived& /*message*/,
                                  const std::string& /*channelName*/) {}
    virtual void onStatusUpdate(const std::string& /*user*/, std::int32_t /*status*/) {}
    virtual void onUserSubscribed(const std::string& /*channel*/, const std::string& /*user*/) {}
    virtual void onUserUnsubscribed(const std::string& /*channel*/, const std::string& /*user*/) {}
    virtual void onErrorInfo(const std::string& /*channel*/, const std::string& /*error*/) {}
};

}  // namespace chat
