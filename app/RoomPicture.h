#pragma once
// A top-down picture of the map as one phone shows it, in SVG, that fills the view it
// is shown in. The whole map on the left: the ground, every trigger zone by kind with
// its name, the props, the ball, the trailer, the GPS destinations, the spawn points,
// and a frame around where the cars are; that stretch zoomed in on the right, where
// every car is a rectangle of its size turned to its heading and every character on
// foot a dot, both in their phone's colour; a legend of the phones' colours and the
// marks, and a scale bar in each panel. No two labels overlap: one with no room is
// left out and counted in the legend.
//
// Each car is a <g class="car" data-phone="N"> and each character on foot a
// <g class="character" data-phone="N">, N being the owner's phone, with data-x and
// data-z (metres on the map), data-heading (degrees clockwise from +z) and
// data-colour, so that other tools can read the picture. Each zone is a
// <g class="zone" data-name="..." data-kind="...">, each label a <text class="label">.

#include <cstdint>
#include <map>
#include <string>

namespace engine {
class World;
}

namespace app {

struct PictureScene;

// `phoneOfActor` numbers each room member's phone; an owner missing from it is phone 0.
std::string RoomPicture(engine::World& viewer, const std::map<std::int32_t, int>& phoneOfActor);

// The picture of what a phone shows.
std::string DrawPicture(const PictureScene& scene);

}  // namespace app
