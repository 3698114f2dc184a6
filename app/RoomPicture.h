#pragma once
// A top-down picture of the map as one phone shows it, in SVG: the roads and spawn
// points of the map scene, every car in its body colour where it stands, turned to
// its heading, with its owner's nickname, and every character on foot. Each car is
// a <g class="car" data-phone="N"> and each character on foot a
// <g class="character" data-phone="N">, N being the owner's phone, with data-x and
// data-z (metres on the map) and data-heading (degrees clockwise from +z), so that
// other tools can read the picture. North (+z) is up.

#include <cstdint>
#include <map>
#include <string>

namespace engine {
class World;
}

namespace app {

// `phoneOfActor` numbers each room member's phone; an owner missing from it is phone 0.
std::string RoomPicture(engine::World& viewer, const std::map<std::int32_t, int>& phoneOfActor);

}  // namespace app
