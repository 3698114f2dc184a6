#pragma once
// The colour model under the paint panels: RGBA and HSV of one colour, and its
// text form as hexadecimal digits.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

// Hue, saturation and value, each 0 to 1 (hue 1 is red again).
struct Hsv {
    float h = 0, s = 0, v = 0;
};

// Grey has no hue and black no saturation: both come out as 0.
Hsv ToHsv(Color color);
Color FromHsv(Hsv hsv, float alpha = 1);

// "RRGGBB" or "RRGGBBAA", with or without a leading "#", either case. Six digits
// leave `alpha` as it is. Anything else is no colour.
std::optional<Color> ParseHex(std::string_view text, float alpha = 1);
// "RRGGBBAA" in capitals, each channel rounded to the nearest of 256 steps.
std::string ToHex(Color color);

}  // namespace engine
