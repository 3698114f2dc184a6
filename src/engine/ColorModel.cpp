/*
 * Converts colours between RGB, HSV and hex text. Channels run from 0 to 1, and hue is a fraction
 * of a full turn, so each sixth is one sector between a primary and a secondary colour.
 */
#include "engine/ColorModel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Hsv ToHsv(Color color) {
    const float r = Clamp01(color.r), g = Clamp01(color.g), b = Clamp01(color.b);
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float range = max - min;
    Hsv hsv;
    hsv.v = max;
    hsv.s = max > 0 ? range / max : 0;
    // A grey has no hue, and going on would divide by zero.
    if (range <= 0) return hsv;
    float h;
    if (max == r)
        h = (g - b) / range;
    else if (max == g)
        h = 2 + (b - r) / range;
    else
        h = 4 + (r - g) / range;
    // Sectors become a fraction of a turn; (1, 0, 0.5) gives -0.5, then -0.083, and wraps to
    // 0.917.
    h /= 6;
    if (h < 0) h += 1;
    hsv.h = h;
    return hsv;
}

Color FromHsv(Hsv hsv, float alpha) {
    const float h = Clamp01(hsv.h), s = Clamp01(hsv.s), v = Clamp01(hsv.v);
    // Hue 1 is red again, like 0; sector 6 would fall into the default case and give magenta.
    const float sector = h >= 1 ? 0 : h * 6;
    const int i = static_cast<int>(std::floor(sector));
    const float f = sector - static_cast<float>(i);
    // For hue 0.25 at full saturation and value, the sector is 1.5, so q is 0.5 and the result is
    // (0.5, 1, 0).
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
    }
}

std::optional<Color> ParseHex(std::string_view text, float alpha) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Six digits leave the caller's alpha in place; eight overwrite it.
    std::array<float, 4> channels{0, 0, 0, alpha};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string ToHex(Color color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (float channel : {color.r, color.g, color.b, color.a}) {
        // Rounding, not truncating, lets a byte read by ParseHex come back unchanged; 0.5 becomes
        // 128, written as 80.
        const int byte = static_cast<int>(std::lround(Clamp01(channel) * 255.0f));
        text += kDigits[byte / 16];
        text += kDigits[byte % 16];
    }
    return text;
}

}  // namespace engine
