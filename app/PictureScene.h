#pragma once
// What the room's picture shows, read from one phone's world: the map's trigger
// zones by kind, its props, ball, trailer, GPS destinations and spawn points, and
// every networked car and every character on foot with the phone that owns it.
// Positions are metres on the map; headings are degrees clockwise from +z.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class World;
}

namespace app {

enum class ZoneKind { Water, CarWash, Workshop, TrailerWorkshop, Station, Store, LedCorner, Gate, GpsEnd, EasterEgg, Other };

struct PictureZone {
    std::string name;
    ZoneKind kind = ZoneKind::Other;
    engine::Vector3 centre;
    // Its extent along x and z.
    float width = 0, depth = 0;
};

struct PicturePoint {
    std::string name;
    engine::Vector3 at;
};

// A box of a car's footprint in the car's own frame: `offset` along x (right) and z
// (forward), `width` along x and `length` along z.
struct Footprint {
    float offsetX = 0, offsetZ = 0, width = 0, length = 0;
};

struct PictureCar {
    int phone = 0;
    std::string nickname;
    engine::Vector3 at;
    float heading = 0;
    // The body first; a tow truck adds its bed.
    std::vector<Footprint> footprint;
    engine::Color paint;
};

struct PictureCharacter {
    int phone = 0;
    std::string nickname;
    engine::Vector3 at;
    float heading = 0;
};

struct PicturePhone {
    int phone = 0;
    std::string nickname;
};

struct PictureScene {
    std::string title;
    std::vector<PictureZone> zones;
    std::vector<PicturePoint> props, destinations, spawns;
    std::optional<PicturePoint> ball, trailer;
    std::vector<PictureCar> cars;
    std::vector<PictureCharacter> characters;
    // Our phones in the room, by number.
    std::vector<PicturePhone> phones;
};

// `phoneOfActor` numbers each room member's phone; an owner missing from it is phone 0.
PictureScene ReadPictureScene(engine::World& viewer, const std::map<std::int32_t, int>& phoneOfActor);

}  // namespace app
