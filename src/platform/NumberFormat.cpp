/*
 * Formats numbers with a fixed count of decimals and the device's separator, taking the default
 * format when the world provides none.
 */
#include "platform/NumberFormat.h"

#include <cmath>
#include <cstdio>

#include "engine/World.h"

namespace platform {

NumberFormat NumberFormat::of(const engine::World& world) {
    const NumberFormat* format = world.service<NumberFormat>();
    return format ? *format : NumberFormat();
}

std::string NumberFormat::fixed(double value, int decimals) const {
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    // 1.005 at two decimals scales to about 100.49999999999999; the 1e-7 nudge lifts it past
    // 100.5, giving 1.01.
    const double scale = std::pow(10.0, decimals);
    // Money and litres are decimal quantities: round them as written, not as stored.
    const double rounded = std::round(value * scale + (value < 0 ? -1e-7 : 1e-7)) / scale;
    char text[64];
    // Replaces negative zero, so -0.001 prints as 0.00.
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded == 0 ? 0.0 : rounded);
    std::string out = text;
    if (const auto point = out.find('.'); point != std::string::npos) out[point] = decimalSeparator_;
    return out;
}

}  // namespace platform
