#pragma once
// Secrets a peer must not guess: bytes from the system's cryptographic source,
// never from a seeded generator whose outputs a connection can watch.

#include <cstddef>
#include <optional>
#include <string>

namespace net {

// `bytes` random bytes as lowercase hex; nothing when the system has no source.
std::optional<std::string> secureRandomHex(std::size_t bytes);

}  // namespace net
