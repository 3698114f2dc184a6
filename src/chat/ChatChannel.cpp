/*
 * Keeps a channel's newest lines, dropping the oldest past the bound, and joins them into one text
 * with no trailing newline.
 */
#include "chat/ChatChannel.h"

namespace chat {

void ChatChannel::add(ChatLine line) {
    lines_.push_back(std::move(line));
    while (lines_.size() > maxLines_) lines_.pop_front();
}

std::string ChatChannel::toStringMessages() const {
    std::string text;
    for (const ChatLine& line : lines_) {
        if (!text.empty()) text += "\n";
        text += line.senderName + ": " + line.text;
    }
    return text;
}

}  // namespace chat
