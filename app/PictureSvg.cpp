/*
 * Formats numbers and colours as text for SVG attributes.
 */
#include "PictureSvg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

std::string Num(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string s = text;
    // A tiny negative such as -0.001 prints as "-0.00"; dropping the sign gives zero a single
    // spelling.
    return s == "-0.00" ? "0.00" : s;
}

std::string Hex(engine::Color c) {
    // The clamp keeps each channel to two hex digits, so the text fits its 8 bytes; 0.5 gives
    // 127.5, rounded to 128, or 80.
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
    return text;
}

}  // namespace app
