#pragma once
// The text check both ends of the wire share: a peer's text reaches logs, UI
// and the key-value store, so only well-formed UTF-8 crosses.

#include <string_view>

namespace net::wire {

// Shortest forms only; no surrogates, nothing past U+10FFFF.
bool isValidUtf8(std::string_view text);

}  // namespace net::wire
