#pragma once
// The legend of the room's picture: each of our phones' colour with its number and
// nickname, how a car and a character on foot look, each kind of zone the map has,
// the other marks, and how many labels found no room.

#include <cstddef>
#include <string>

#include "LabelPlacement.h"
#include "PictureScene.h"

namespace app {

// Each phone's entry is a <g class="legend-phone" data-phone="N" data-colour="#rrggbb">
// and each zone kind's a <g class="legend-zone" data-kind="...">.
std::string PictureLegend(const PictureScene& scene, const Box& box, std::size_t labelsLeftOut);

}  // namespace app
