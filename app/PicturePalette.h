#pragma once
// The colours of the room's picture: one per phone in a fixed order, grey for a
// player of another process, and a fill and outline for each kind of zone.

#include <array>
#include <string_view>

#include "PictureScene.h"

namespace app {

// Ten colours far apart in hue and lightness, phone 1 first, that stay apart from
// the ground, the zones and one another.
inline constexpr std::array<std::string_view, 10> kPhoneColours = {
    "#e6194b", "#3cb44b", "#4363d8", "#f58231", "#911eb4",
    "#42d4f4", "#f032e6", "#9a6324", "#000075", "#808000"};

inline constexpr std::string_view kOtherPlayerColour = "#a0a0a0";

// Phone N's colour (N from 1); a player of no phone of ours (0) or past the palette is grey.
std::string_view PhoneColour(int phone);

struct ZoneStyle {
    // The zone's data-kind in the picture, and what the legend calls it.
    std::string_view name, legend;
    std::string_view fill, stroke;
    bool dashed = false;
};

const ZoneStyle& StyleOf(ZoneKind kind);

}  // namespace app
