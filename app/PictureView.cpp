/*
 * Converts map metres to picture units. Points are gathered into an extent, which is widened and
 * then fitted into a box; the resulting view places points, tells what it shows and gives round
 * lengths for its scale.
 */
#include "PictureView.h"

#include <algorithm>
#include <cmath>

namespace app {

void MapExtent::add(engine::Vector3 p, float reach) {
    // The first point replaces the zeros, which would otherwise pull the map's origin into the
    // extent.
    if (!any) {
        minX = maxX = p.x;
        minZ = maxZ = p.z;
        any = true;
    }
    minX = std::min(minX, p.x - reach);
    maxX = std::max(maxX, p.x + reach);
    minZ = std::min(minZ, p.z - reach);
    maxZ = std::max(maxZ, p.z + reach);
}

MapExtent MapExtent::widened(float margin, float side) const {
    MapExtent e = *this;
    if (!e.any) e.add({});
    // An extent 10 m across with a margin of 6 and a side of 24 grows by max(6, 7) = 7 at each
    // end, to 24 m.
    const float growX = std::max(margin, (side - (e.maxX - e.minX)) / 2);
    const float growZ = std::max(margin, (side - (e.maxZ - e.minZ)) / 2);
    return {e.minX - growX, e.maxX + growX, e.minZ - growZ, e.maxZ + growZ, true};
}

float MapView::x(float mapX) const { return screen.left + screen.width / 2 + (mapX - centreX) * scale; }

// z grows to the north but SVG's y grows downwards, hence the minus.
float MapView::y(float mapZ) const { return screen.top + screen.height / 2 - (mapZ - centreZ) * scale; }

MapExtent MapView::shown() const {
    const float halfX = screen.width / 2 / scale, halfZ = screen.height / 2 / scale;
    return {centreX - halfX, centreX + halfX, centreZ - halfZ, centreZ + halfZ, true};
}

bool MapView::shows(engine::Vector3 p) const {
    const MapExtent e = shown();
    return p.x >= e.minX && p.x <= e.maxX && p.z >= e.minZ && p.z <= e.maxZ;
}

MapView FitView(const MapExtent& extent, const Box& screen) {
    // An extent of no size would otherwise divide by zero below.
    const float width = std::max(extent.maxX - extent.minX, 1e-3f);
    const float depth = std::max(extent.maxZ - extent.minZ, 1e-3f);
    return {screen, std::min(screen.width / width, screen.height / depth), (extent.minX + extent.maxX) / 2,
            (extent.minZ + extent.maxZ) / 2};
}

float RoundMetres(const MapView& view, float longest) {
    const float most = longest / view.scale;
    // At 4 units a metre, 160 units hold 40 m: the power is 10, 50 m is too long, so 20 m is
    // returned. Both inputs must be above zero for the logarithm.
    float power = std::pow(10.0f, std::floor(std::log10(most)));
    for (float step : {5.0f, 2.0f, 1.0f})
        if (step * power <= most) return step * power;
    // Reached when rounding in log10 puts the power just above `most`; half of it is the next
    // round length down.
    return power / 2;
}

}  // namespace app
