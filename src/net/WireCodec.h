#pragma once
// Every message goes through here, in process too: binary, explicit widths
// (little-endian), texts and lists length-prefixed and capped, every read
// bounds-checked. A message that does not decode is an error value, never a crash.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/Messages.h"

namespace net {

using Bytes = std::vector<std::uint8_t>;

struct WireLimits {
    static constexpr std::size_t kMaxMessageBytes = 64 * 1024;
    static constexpr std::size_t kMaxTextBytes = 4096;
    static constexpr std::size_t kMaxArgs = 32;
    static constexpr std::size_t kMaxProperties = 32;
    static constexpr std::size_t kMaxListEntries = 1024;
};

// The encoding of a message larger than kMaxMessageBytes, or with a text or list
// over its cap, is refused rather than cut.
std::optional<Bytes> encode(const Message& message);

// Turns the bytes of a call as sent (which must have decoded as msg::Rpc) into the
// call as its receivers get it, where they lie: the two differ only where the
// target stands, which becomes the sender. False, the bytes untouched, when that
// would take it past the cap.
bool becomeRpcArrived(Bytes& rpc, std::int32_t sender);

// What a service routes a call by, read where it lies: the texts point into the call's bytes.
struct RpcView {
    std::int32_t viewId = 0;
    RpcTarget target = RpcTarget::All;
    std::string_view method;
    RpcKeep keep = RpcKeep::Every;
    std::string_view keepKey;
};
// The call these bytes hold, when decode() would make a msg::Rpc of them; nothing
// otherwise (decode() then says why). Checks all that decode() checks, building nothing.
std::optional<RpcView> viewRpc(std::span<const std::uint8_t> bytes);

struct Decoded {
    std::optional<Message> message;
    std::string error;  // why it was dropped, for the log line
};
Decoded decode(std::span<const std::uint8_t> bytes);

// For stream transports: a 4-byte length before each message.
Bytes frame(const Bytes& message);
using FrameHeader = std::array<std::uint8_t, 4>;
FrameHeader frameHeader(std::size_t length);

class FrameReader {
public:
    // Appends received bytes; false once a frame announced more than the cap
    // (the stream cannot be trusted past that point). The frames that were
    // complete before that header still come out of next().
    bool feed(std::span<const std::uint8_t> bytes);
    std::optional<Bytes> next();

private:
    Bytes buffer_;
    std::size_t start_ = 0;
    bool broken_ = false;
};

}  // namespace net
