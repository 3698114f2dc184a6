#pragma once
// One panel of the room's picture: a stretch of the map drawn top-down into a box of
// the picture, north (+z) up, at one scale in both directions.

#include "LabelPlacement.h"
#include "engine/Math.h"

namespace app {

// A stretch of the map in metres, along x and z.
struct MapExtent {
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    bool any = false;
    void add(engine::Vector3 p, float reach = 0);
    // Grown by `margin` on every side, then to at least `side` metres each way.
    MapExtent widened(float margin, float side) const;
};

struct MapView {
    Box screen;
    // Picture units per metre, and the map's point at the box's centre.
    float scale = 1;
    float centreX = 0, centreZ = 0;

    float x(float mapX) const;
    float y(float mapZ) const;
    // What of the map the box shows.
    MapExtent shown() const;
    bool shows(engine::Vector3 p) const;
};

// The extent, whole and centred, as large as the box allows.
MapView FitView(const MapExtent& extent, const Box& screen);

// A round length (1, 2 or 5 times a power of ten) of at most `longest` picture units.
float RoundMetres(const MapView& view, float longest);

}  // namespace app
