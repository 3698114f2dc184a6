#pragma once
// Outside text made safe for a log line: control characters written out, cut to a length.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace bridge {

inline std::string Printable(std::string_view text, std::size_t most = 160) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < most; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > most) out += "...";
    return out;
}

}  // namespace bridge
