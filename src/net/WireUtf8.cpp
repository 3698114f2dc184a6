/*
 * Walks the text once from front to back, skipping eight plain bytes at a time where it can and
 * otherwise decoding one code point per turn. The first malformed sequence ends the walk with
 * false; an empty text passes.
 */
#include "net/WireUtf8.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace net::wire {

bool isValidUtf8(std::string_view text) {
    // Most texts are plain ASCII: eight bytes at a time while none has its high bit.
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::uint64_t eight = 0; text.size() - i >= sizeof eight) {
            std::memcpy(&eight, text.data() + i, sizeof eight);
            if ((eight & kHighBits) == 0) {
                i += sizeof eight;
                continue;
            }
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        char32_t point = 0;
        char32_t shortest = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1, point = lead & 0x1F, shortest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, point = lead & 0x0F, shortest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, point = lead & 0x07, shortest = 0x10000;
        } else {
            return false;
        }
        // The lead and its `extra` followers must all lie inside the text, or the loop below would
        // read past its end.
        if (text.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // E2 82 AC: the lead leaves 0x02, the next byte makes it 0x82, the last 0x20AC, which
            // clears the three-byte minimum of 0x800.
            point = (point << 6) | (next & 0x3F);
        }
        if (point < shortest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace net::wire
