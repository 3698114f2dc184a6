/*
 * Places labels greedily: a label's size is estimated from the cells its text takes, boxes are
 * tried ring by ring around its mark, and the first that passes is kept. PlaceLabels collects the
 * placed boxes and the leaders as it goes and tests later labels against both, so an earlier label
 * is not moved to make room. TextWidth and FitText walk the text with the same function, so they
 * agree on how wide a character is.
 */
#include "LabelPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace app {

namespace {

constexpr float kPadding = 1.5f;
// How far past its mark's edge each ring lies; labels past the first ring get a leader.
constexpr std::array<float, 9> kRings = {2, 10, 22, 38, 58, 82, 110, 145, 185};
constexpr std::size_t kFirstLeaderRing = 1;
constexpr float kPi = 3.14159265f;
// Right, left, above and below before the diagonals: the spots a reader looks at first.
constexpr std::array<float, 8> kNearAngles = {0, 180, 270, 90, 315, 225, 45, 135};
// Steps of 360 / 16 = 22.5 degrees, on the rings past the first.
constexpr int kFarDirections = 16;

// Bytes a UTF-8 sequence takes from its lead byte; a stray byte counts as one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The cells each code point takes: East Asian and pictographic ranges are wide.
template <class Visit>
void ForEachCodePoint(std::string_view utf8, Visit visit) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // Cut to what is left, so a sequence broken off at the end of the text is not read past
        // it.
        const std::size_t length = std::min(SequenceLength(lead), utf8.size() - i);
        // A coarse test: three-byte sequences with a lead from 0xE1 (U+1000) up and four-byte ones
        // take two cells. An accented Latin letter, two bytes long, takes one; the ellipsis, E2 80
        // A6, takes two.
        const bool wide = length >= 3 && lead >= 0xE1;
        if (!visit(utf8.substr(i, length), wide ? 2u : 1u)) return;
        i += length;
    }
}

bool SegmentMeetsBox(float x0, float y0, float x1, float y1, const Box& b) {
    // Clips the segment to the box's slab on each axis (Liang-Barsky).
    float t0 = 0, t1 = 1;
    const float dx = x1 - x0, dy = y1 - y0;
    // One pair (p, q) per edge: the point at t is on the inner side while t * p <= q. From (0,0)
    // to (10,0) against a box with x from 4 to 6 and y from -1 to 1, the left edge gives t0 = 0.4,
    // the right one t1 = 0.6, and the segment meets the box.
    const std::array<std::pair<float, float>, 4> edges = {
        std::pair{-dx, x0 - b.left}, {dx, b.right() - x0}, {-dy, y0 - b.top}, {dy, b.bottom() - y0}};
    for (const auto& [p, q] : edges) {
        // The segment runs parallel to this edge: it is either wholly outside or on the edge (q <=
        // 0), or the edge sets no limit.
        if (p == 0) {
            if (q <= 0) return false;
            continue;
        }
        const float t = q / p;
        if (p < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        // An equal pair is a mere touch, which does not count, as in Box::overlaps.
        if (t0 >= t1) return false;
    }
    return true;
}

struct Leader {
    float x0, y0, x1, y1;
};

// Finds the point at `distance` from the mark and hangs the box on it by the side or corner
// nearest the mark. The bound 0.38 is just under sin 22.5° (about 0.383), so of the directions
// used only the four along the axes centre the box. At 0 degrees the box starts at that point and
// is centred on it vertically; 90 degrees is below, as y grows downwards.
Box AtDirection(const LabelRequest& r, float width, float height, float distance, float degrees) {
    const float c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
    const float px = r.x + c * distance, py = r.y + s * distance;
    const float left = c > 0.38f ? px : c < -0.38f ? px - width : px - width / 2;
    const float top = s > 0.38f ? py : s < -0.38f ? py - height : py - height / 2;
    return {left, top, width, height};
}

}  // namespace

bool Box::overlaps(const Box& o) const {
    return left < o.right() && o.left < right() && top < o.bottom() && o.top < bottom();
}

bool Box::contains(const Box& o) const {
    return o.left >= left && o.right() <= right() && o.top >= top && o.bottom() <= bottom();
}

float TextWidth(std::string_view utf8, float fontSize) {
    std::size_t cells = 0;
    ForEachCodePoint(utf8, [&](std::string_view, std::size_t width) {
        cells += width;
        return true;
    });
    return static_cast<float>(cells) * kLabelAdvance * fontSize;
}

std::string FitText(std::string_view utf8, std::size_t cells) {
    // At font size 1 both sides are cells times kLabelAdvance, so this compares cell counts; a
    // text that fits exactly is returned whole.
    if (TextWidth(utf8, 1) <= static_cast<float>(cells) * kLabelAdvance) return std::string(utf8);
    std::string fitted;
    std::size_t used = 0;
    ForEachCodePoint(utf8, [&](std::string_view point, std::size_t width) {
        // The 2 keeps room for the ellipsis. With 5 cells, "abcdefg" keeps "abc" (3 + 2 = 5) and
        // stops at "d", which would need 6.
        if (used + width + 2 > cells) return false;
        fitted += point;
        used += width;
        return true;
    });
    return fitted + "\xE2\x80\xA6";
}

LabelLayout PlaceLabels(const std::vector<LabelRequest>& requests, const std::vector<Box>& obstacles) {
    // Every mark blocks from the start, including those whose labels come later or find no place.
    std::vector<Box> blocked = obstacles;
    for (const LabelRequest& r : requests)
        blocked.push_back({r.x - r.reach, r.y - r.reach, 2 * r.reach, 2 * r.reach});
    std::vector<Box> labels;
    std::vector<Leader> leaders;
    std::vector<std::size_t> order(requests.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so labels of equal importance are placed in the order they were requested.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return requests[a].importance > requests[b].importance; });

    // Strictly, no leader crosses a label; past that, a crowded mark's leader may.
    auto free = [&](const Box& box, const LabelRequest& r, const Leader* leader, bool strict) {
        if (!r.area.contains(box)) return false;
        for (const auto* boxes : {&blocked, &labels})
            for (const Box& b : *boxes)
                if (b.overlaps(box)) return false;
        // The loose pass still keeps the box inside its area and off the marks, obstacles and
        // labels; it only lets leaders and labels cross.
        if (!strict) return true;
        for (const Leader& l : leaders)
            if (SegmentMeetsBox(l.x0, l.y0, l.x1, l.y1, box)) return false;
        if (leader)
            for (const Box& b : labels)
                if (SegmentMeetsBox(leader->x0, leader->y0, leader->x1, leader->y1, b)) return false;
        return true;
    };

    LabelLayout layout;
    for (std::size_t index : order) {
        const LabelRequest& r = requests[index];
        const float width = TextWidth(r.text, r.fontSize) + 2 * kPadding;
        const float height = (kLabelAscent + kLabelDescent) * r.fontSize + 2 * kPadding;
        bool placed = false;
        // Two passes in one count: steps 0 to 8 try the nine rings strictly, 9 to 17 the same
        // rings loosely, so step 10 is ring 1 again. A strict spot on the farthest ring therefore
        // wins over a loose one close by.
        for (std::size_t step = 0; step < 2 * kRings.size() && !placed; ++step) {
            const bool strict = step < kRings.size();
            const std::size_t ring = step % kRings.size();
            const float distance = r.reach + kRings[ring];
            const int directions = ring == 0 ? static_cast<int>(kNearAngles.size()) : kFarDirections;
            for (int d = 0; d < directions && !placed; ++d) {
                const float angle = ring == 0 ? kNearAngles[static_cast<std::size_t>(d)] : 360.0f * d / kFarDirections;
                const Box box = AtDirection(r, width, height, distance, angle);
                const Leader leader{r.x, r.y, std::clamp(r.x, box.left, box.right()),
                                    std::clamp(r.y, box.top, box.bottom())};
                const bool far = ring >= kFirstLeaderRing;
                if (!free(box, r, far ? &leader : nullptr, strict)) continue;
                // The baseline lies one padding and one ascent below the top: at font size 12 that
                // is 1.5 + 0.8 * 12 = 11.1.
                PlacedLabel p{index, box, box.left + kPadding, box.top + kPadding + kLabelAscent * r.fontSize, far};
                if (far) {
                    p.leaderX = leader.x1;
                    p.leaderY = leader.y1;
                    leaders.push_back(leader);
                }
                labels.push_back(box);
                layout.placed.push_back(p);
                placed = true;
            }
        }
        // `index` is the position in `requests`, not in the sorted order, as it is in
        // PlacedLabel::request.
        if (!placed) layout.dropped.push_back(index);
    }
    return layout;
}

}  // namespace app
