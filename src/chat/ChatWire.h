#pragma once
// The chat's messages on the wire, with the same writer, reader and caps as the room's.

#include <optional>
#include <span>
#include <string>

#include "chat/ChatMessages.h"
#include "net/WireCodec.h"

namespace chat {

struct ChatLimits {
    static constexpr std::size_t kMaxChannels = 16;
    static constexpr std::size_t kMaxHistory = 100;
};

std::optional<net::Bytes> encode(const ChatMessage& message);

struct Decoded {
    std::optional<ChatMessage> message;
    std::string error;
};
Decoded decode(std::span<const std::uint8_t> bytes);

}  // namespace chat
