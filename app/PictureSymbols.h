#pragma once
// The marks of the room's picture, in picture units, shared by its panels and its
// legend: each returns the SVG of one mark centred on (x, y).

#include <string>
#include <string_view>

#include "LabelPlacement.h"
#include "PicturePalette.h"

namespace app {

std::string ZoneMark(const ZoneStyle& style, const Box& box);
std::string PropMark(float x, float y);
std::string BallMark(float x, float y, float radius);
std::string TrailerMark(float x, float y, float side);
// A pin whose point is on (x, y).
std::string DestinationMark(float x, float y);
std::string SpawnMark(float x, float y);
// A character on foot: a dot in its phone's colour inside a white and a dark ring.
std::string CharacterMark(float x, float y, float radius, std::string_view colour);

// Half the side of what each mark covers, for the labels to keep off.
inline constexpr float kPointReach = 6;

}  // namespace app
