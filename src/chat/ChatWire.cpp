/*
 * Turns chat messages into bytes and back. Both directions run the same fields() overload for a
 * message kind, so its call order is the byte layout and the two sides cannot drift apart.
 * encode() puts the variant index in front as one byte; decode() uses that byte to choose the
 * alternative that fields() then fills.
 */
#include "chat/ChatWire.h"

#include "net/WireFields.h"
#include "net/WireReader.h"
#include "net/WireWriter.h"

namespace chat {

using net::WireLimits;
using net::wire::Of;

void fields(auto& io, Of<ChatLine> auto& l) {
    io.value(l.sender);
    io.value(l.senderName);
    io.value(l.text);
}

namespace msg {

void fields(auto& io, Of<Authenticate> auto& m) {
    io.value(m.userId);
    io.value(m.token);
}
void fields(auto& io, Of<Subscribe> auto& m) {
    io.list(m.channels, ChatLimits::kMaxChannels);
    io.value(m.historyLength);
}
void fields(auto& io, Of<Unsubscribe> auto& m) { io.list(m.channels, ChatLimits::kMaxChannels); }
void fields(auto& io, Of<Publish> auto& m) {
    io.value(m.channel);
    io.value(m.text);
}
void fields(auto& io, Of<SendPrivate> auto& m) {
    io.value(m.target);
    io.value(m.text);
    // Text and bytes both go on the wire whatever isBytes says, so the layout never depends on a
    // value.
    io.list(m.bytes, WireLimits::kMaxTextBytes);
    io.value(m.isBytes);
    io.value(m.encrypt);
}
void fields(auto& io, Of<SetStatus> auto& m) { io.value(m.status); }
void fields(auto& io, Of<Leave> auto& m) { io.value(m.cause); }
void fields(auto& io, Of<Authenticated> auto& m) { io.value(m.userId); }
void fields(auto& io, Of<Refused> auto& m) { io.value(m.reason); }
void fields(auto& io, Of<Subscribed> auto& m) {
    io.value(m.channel);
    io.list(m.history, ChatLimits::kMaxHistory);
}
void fields(auto& io, Of<Unsubscribed> auto& m) { io.value(m.channel); }
void fields(auto& io, Of<ChannelMessage> auto& m) {
    io.value(m.channel);
    io.value(m.line);
}
void fields(auto& io, Of<PrivateArrived> auto& m) {
    io.value(m.sender);
    io.value(m.senderName);
    io.value(m.target);
    io.value(m.text);
    io.list(m.bytes, WireLimits::kMaxTextBytes);
    io.value(m.isBytes);
}
void fields(auto& io, Of<UserSubscribed> auto& m) {
    io.value(m.channel);
    io.value(m.user);
    io.value(m.subscribed);
}
void fields(auto& io, Of<StatusUpdate> auto& m) {
    io.value(m.user);
    io.value(m.status);
}

}  // namespace msg

std::optional<net::Bytes> encode(const ChatMessage& message) {
    net::wire::WireWriter writer;
    // The index is the kind's wire number, so reordering the variant's alternatives changes the
    // protocol.
    writer.value(static_cast<std::uint8_t>(message.index()));
    std::visit([&writer](const auto& kind) { fields(writer, kind); }, message);
    return writer.take();
}

Decoded decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > WireLimits::kMaxMessageBytes) return {std::nullopt, "bad message size"};
    net::wire::WireReader reader(bytes);
    std::uint8_t kind = 0;
    reader.value(kind);
    // Indexes run from zero, so a kind equal to the alternative count is already out of range.
    if (kind >= std::variant_size_v<ChatMessage>) return {std::nullopt, "unknown kind " + std::to_string(kind)};
    ChatMessage message;
    // The alternative must be in place first, because visit picks the fields() overload from what
    // the variant holds.
    net::wire::emplaceAlternative(message, kind);
    std::visit([&reader](auto& alternative) { fields(reader, alternative); }, message);
    // Leftover bytes are checked only after a good read, so an earlier error keeps its own text.
    if (!reader.failed() && reader.remaining() > 0) reader.fail("trailing bytes");
    if (reader.failed()) return {std::nullopt, reader.error()};
    return {std::move(message), {}};
}

}  // namespace chat
