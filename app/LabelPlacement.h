#pragma once
// Where a picture's labels go: each beside its mark, over no other label, mark or
// obstacle, inside its own area. Labels are placed one at a time, the most
// important first, at the first free spot on rings around the mark; one set
// farther out gets a leader line to its mark, which crosses no label unless the
// mark is so crowded that nothing else is left; one with no free spot is left out.
// Units are the picture's (y grows downwards).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Box {
    float left = 0, top = 0, width = 0, height = 0;
    float right() const { return left + width; }
    float bottom() const { return top + height; }
    // Their insides meet; touching edges do not count.
    bool overlaps(const Box& other) const;
    bool contains(const Box& other) const;
};

// Labels are set in a monospace face, each character one cell of this many ems (two
// for wide ones), from this far above the baseline to this far below.
inline constexpr float kLabelAdvance = 0.6f;
inline constexpr float kLabelAscent = 0.8f;
inline constexpr float kLabelDescent = 0.25f;

float TextWidth(std::string_view utf8, float fontSize);
// At most `cells` cells of the text, ending in an ellipsis when cut.
std::string FitText(std::string_view utf8, std::size_t cells);

struct LabelRequest {
    std::string text;
    // The mark's centre, and half its side: the label keeps off it.
    float x = 0, y = 0, reach = 0;
    float fontSize = 12;
    int importance = 0;
    Box area;
};

struct PlacedLabel {
    std::size_t request = 0;
    // The text's box with its padding; the text starts at `textX` on `baseline`.
    Box box;
    float textX = 0, baseline = 0;
    // A label set away from its mark is joined to it by a line from the mark's centre
    // to the nearest point of its box.
    bool leader = false;
    float leaderX = 0, leaderY = 0;
};

struct LabelLayout {
    std::vector<PlacedLabel> placed;
    std::vector<std::size_t> dropped;
};

LabelLayout PlaceLabels(const std::vector<LabelRequest>& requests, const std::vector<Box>& obstacles);

}  // namespace app
