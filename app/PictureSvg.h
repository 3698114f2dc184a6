#pragma once
// How the room's picture writes numbers and colours into its SVG.

#include <string>

#include "engine/Math.h"

namespace app {

// Two decimals, and never a negative zero.
std::string Num(float value);
// "#rrggbb".
std::string Hex(engine::Color colour);

}  // namespace app
