#pragma once
// A channel as a chat client holds it: its lines, newest last, bounded.

#include <cstddef>
#include <deque>
#include <string>

#include "chat/ChatMessages.h"

namespace chat {

class ChatChannel {
public:
    ChatChannel(std::string name, bool isPrivate, std::size_t maxLines)
        : name_(std::move(name)), private_(isPrivate), maxLines_(maxLines) {}

    const std::string& name() const { return name_; }
    bool isPrivate() const { return private_; }
    const std::deque<ChatLine>& lines() const { return lines_; }

    void add(ChatLine line);
    // One line per message: the sender's nickname, a colon and a blank, then the text.
    std::string toStringMessages() const;
    // Local only: the service keeps its own history.
    void clearMessages() { lines_.clear(); }

private:
    std::string name_;
    bool private_;
    std::size_t maxLines_;
    std::deque<ChatLine> lines_;
};

}  // namespace chat
