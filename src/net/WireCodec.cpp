/*
 * Turns a Message into bytes and back. One byte holds the kind, which is the message's index in
 * the variant, and the matching fields() overload then writes or reads the rest. The writer and
 * the reader both remember a failure, so one check at the end covers every step before it. A call
 * can also be handled without a full decode: viewRpc() checks and reads it in place, and
 * becomeRpcArrived() rewrites it for its receivers.
 */
#include "net/WireCodec.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "net/WireFields.h"
#include "net/WireReader.h"
#include "net/WireWriter.h"

namespace net {

namespace {

constexpr std::size_t kKinds = std::variant_size_v<Message>;
static_assert(kKinds <= 256, "the kind is one byte");

// For the log line of a dropped message; in the order of Message.
constexpr std::string_view kKindNames[] = {
    "Hello",        "JoinLobby",  "LeaveLobby", "CreateRoom",      "JoinRoom",     "LeaveRoom",     "SetRoomFlags",
    "Instantiate",  "Destroy",    "Rpc",        "CloseConnection", "Goodbye",      "Welcome",       "LobbyJoined",
    "RoomList",     "RoomJoined", "JoinFailed", "PlayerEntered",   "PlayerLeft",   "MasterChanged", "RoomFlagsChanged",
    "Instantiated", "Destroyed",  "RpcArrived", "LeftRoom",        "Disconnected", "ChatTicket",  "AskPlayersOnline",
    "PlayersOnline", "State", "StateArrived", "StreamRate", "RoomStateSent",
};
// decode() indexes the names with the kind byte, so a missing one would mean a read past the
// array. Only the count is checked here: a new kind needs its name at its own position.
static_assert(std::size(kKindNames) == kKinds, "one name per message kind");

Decoded dropped(std::string why) { return {std::nullopt, std::move(why)}; }

// Takes the number from the variant itself, so it follows when kinds are added to Message or moved
// in it.
template <class Kind>
constexpr std::uint8_t kindOf() {
    Message m = Kind{};
    return static_cast<std::uint8_t>(m.index());
}

}  // namespace

bool becomeRpcArrived(Bytes& rpc, std::int32_t sender) {
    // Kind, view id, then the one-byte target where the four bytes of the sender go.
    constexpr std::size_t kTargetAt = 5, kSenderBytes = 4;
    if (rpc.size() <= kTargetAt || rpc.front() != kindOf<msg::Rpc>()) return false;
    // The call grows by three bytes, so 65533 bytes still fit and 65534 do not. Testing before the
    // first write leaves a refused call unchanged.
    if (rpc.size() - 1 + kSenderBytes > WireLimits::kMaxMessageBytes) return false;
    const auto from = static_cast<std::uint32_t>(sender);
    std::array<std::uint8_t, kSenderBytes> senderBytes{};
    for (std::size_t i = 0; i < kSenderBytes; ++i) senderBytes[i] = static_cast<std::uint8_t>(from >> (8 * i));
    rpc.front() = kindOf<msg::RpcArrived>();
    rpc[kTargetAt] = senderBytes[0];
    // Sender 258 is the bytes 2, 1, 0, 0: the 2 has replaced the target, and 1, 0, 0 go in behind
    // it, moving the method and all after it up by three.
    rpc.insert(rpc.begin() + kTargetAt + 1, senderBytes.begin() + 1, senderBytes.end());
    return true;
}

// The same reads in the same order as fields(msg::Rpc), the texts viewed and the
// arguments checked, not kept.
std::optional<RpcView> viewRpc(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > WireLimits::kMaxMessageBytes || bytes.front() != kindOf<msg::Rpc>())
        return std::nullopt;
    wire::WireReader reader(bytes.subspan(1));
    RpcView call;
    reader.value(call.viewId);
    reader.value(call.target);
    reader.view(call.method);
    reader.skipValues(WireLimits::kMaxArgs);
    reader.value(call.keep);
    reader.view(call.keepKey);
    if (reader.failed() || reader.remaining() > 0) return std::nullopt;
    return call;
}

std::optional<Bytes> encode(const Message& message) {
    wire::WireWriter writer;
    writer.value(static_cast<std::uint8_t>(message.index()));
    std::visit([&writer](const auto& kind) { fields(writer, kind); }, message);
    return writer.take();
}

Decoded decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return dropped("empty message");
    if (bytes.size() > WireLimits::kMaxMessageBytes) {
        return dropped("message of " + std::to_string(bytes.size()) + " bytes, over the cap of " +
                       std::to_string(WireLimits::kMaxMessageBytes));
    }
    wire::WireReader reader(bytes);
    std::uint8_t kind = 0;
    reader.value(kind);
    // emplaceAlternative() needs an index in range, and so does the name lookup below.
    if (kind >= kKinds) return dropped("unknown message kind " + std::to_string(kind));

    Message message;
    wire::emplaceAlternative(message, kind);
    std::visit([&reader](auto& alternative) { fields(reader, alternative); }, message);
    if (!reader.failed() && reader.remaining() > 0) {
        reader.fail(std::to_string(reader.remaining()) + " trailing bytes");
    }
    if (reader.failed()) return dropped(std::string(kKindNames[kind]) + ": " + reader.error());
    return {std::move(message), {}};
}

}  // namespace net
