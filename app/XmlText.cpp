/*
 * Walks the input one UTF-8 sequence at a time: markup characters are escaped, other characters
 * XML can hold are copied, and the rest are replaced.
 */
#include "XmlText.h"

#include <cstdint>

namespace app {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at `text[i]` and its code point, or 0.
std::size_t Sequence(std::string_view text, std::size_t i, char32_t& point) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so 2 bytes. A stray
    // continuation byte such as 0x80 fits no case and gives 0.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return 0;
    // The mask keeps the lead's payload bits. For C3 A9 that is 0x03, and the loop makes it (3 <<
    // 6) | 0x29 = 0xE9.
    point = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        point = (point << 6) | (next & 0x3F);
    }
    // Indexed by length. C0 80 decodes to 0, below the 0x80 that two bytes need, and is refused as
    // overlong.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = point < kLeast[length];
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    return overlong || surrogate || point > 0x10FFFF ? 0 : length;
}

bool XmlCarries(char32_t point) {
    if (point < 0x20) return point == '\t' || point == '\n' || point == '\r';
    return point != 0xFFFE && point != 0xFFFF;
}

}  // namespace

std::string XmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t point = 0;
        const std::size_t length = Sequence(text, i, point);
        if (length == 0 || !XmlCarries(point)) {
            out += kReplacement;
            // After a malformed byte only that byte is skipped, so a valid character right behind
            // it survives.
            i += length == 0 ? 1 : length;
            continue;
        }
        switch (point) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

}  // namespace app
