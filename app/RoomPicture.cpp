/*
 * Draws a room as one SVG page with two panels, the whole map and a closer look at the players,
 * plus a legend. The scene is measured to get one view per panel, and each panel then collects its
 * drawing, its label requests and the boxes labels must avoid. Labels are placed only after both
 * panels are drawn, in a single pass, and are written on top of them. SVG paints in the order it
 * is written, so the order of the calls decides what covers what.
 */
#include "RoomPicture.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "LabelPlacement.h"
#include "PictureLegend.h"
#include "PicturePalette.h"
#include "PictureScene.h"
#include "PictureSvg.h"
#include "PictureSymbols.h"
#include "PictureView.h"
#include "XmlText.h"

namespace app {

namespace {

// The boxes leave 16 units between them and at the page's edges: 16 + 900 + 16 = 932 and 932 + 652
// + 16 = 1600 across, 70 + 500 + 16 = 586 and 586 + 398 + 16 = 1000 down. Changing one means
// moving its neighbours.
constexpr float kWidth = 1600, kHeight = 1000;
constexpr Box kMapBox{16, 70, 900, 914};
constexpr Box kZoomBox{932, 70, 652, 500};
constexpr Box kLegendBox{932, 586, 652, 398};
constexpr std::string_view kInk = "#1a1a1a";
constexpr std::string_view kGround = "#eef0e2";

// Zones far apart would be specks at the whole map's scale.
constexpr float kSmallestZone = 8;
// Metres around the cars and characters that the zoom keeps, and the least it shows.
constexpr float kZoomReach = 4, kZoomMargin = 6, kZoomSmallest = 24;
// Below this many picture units a metre, cars are drawn larger than they are.
constexpr float kSmallestCarScale = 3;
// In picture units; keeps the frame on the map visible when the zoomed stretch is tiny at the
// map's scale.
constexpr float kSmallestZoomFrame = 12;
constexpr float kLabelSize = 12, kPlayerLabelSize = 13;
constexpr std::size_t kNicknameCells = 18;

// The order labels claim their room in: the players' first.
enum Importance { kSpawn = 10, kDestination = 20, kPoint = 40, kTrailer = 50, kZone = 60, kZoom = 80,
                  kCharacter = 90, kCar = 100 };

std::string BoxAttributes(const Box& b) {
    return "x=\"" + Num(b.left) + "\" y=\"" + Num(b.top) + "\" width=\"" + Num(b.width) + "\" height=\"" +
           Num(b.height) + "\"";
}

// Without a nickname phone 2 is called "phone 2". The text returned is not escaped: titles pass it
// through XmlText, and Labels does so for the label, so escaping here would do it twice.
std::string PlayerName(int phone, const std::string& nickname) {
    return FitText(nickname.empty() ? "phone " + std::to_string(phone) : nickname, kNicknameCells);
}

MapExtent WholeMap(const PictureScene& scene) {
    MapExtent e;
    for (const PictureZone& z : scene.zones) {
        // Two opposite corners are enough to take in the whole zone.
        e.add({z.centre.x - z.width / 2, 0, z.centre.z - z.depth / 2});
        e.add({z.centre.x + z.width / 2, 0, z.centre.z + z.depth / 2});
    }
    for (const auto* points : {&scene.props, &scene.destinations, &scene.spawns})
        for (const PicturePoint& p : *points) e.add(p.at);
    for (const auto& p : {scene.ball, scene.trailer})
        if (p) e.add(p->at);
    for (const PictureCar& c : scene.cars) e.add(c.at, kZoomReach);
    for (const PictureCharacter& c : scene.characters) e.add(c.at, kZoomReach);
    // The margin is 4% of the longer side but at least 20 m: a map 1000 m across gets 40 m, one of
    // 300 m gets 20. An empty scene becomes a square of 40 m around the origin, so the view always
    // has a size.
    const float side = e.any ? std::max(e.maxX - e.minX, e.maxZ - e.minZ) : 0;
    return e.widened(std::max(20.0f, side * 0.04f), kZoomSmallest);
}

// Spawn points count only when there is no car and no character. One player alone covers 8 m with
// the reach, and max(6, (24 - 8) / 2) = 8 m more at each end makes 24 m.
MapExtent WhereThePlayersAre(const PictureScene& scene) {
    MapExtent e;
    for (const PictureCar& c : scene.cars) e.add(c.at, kZoomReach);
    for (const PictureCharacter& c : scene.characters) e.add(c.at, kZoomReach);
    if (!e.any)
        for (const PicturePoint& p : scene.spawns) e.add(p.at, kZoomReach);
    return e.widened(kZoomMargin, kZoomSmallest);
}

// One panel's drawing, and the labels it asks for.
class Panel {
public:
    // The name also goes into the id of the panel's clip path, so two panels in one picture need
    // different names.
    Panel(std::string name, const MapView& view) : name_(std::move(name)), view_(view) {}

    const MapView& view() const { return view_; }
    // Open for writing, so a caller can add shapes between the panel's own layers; what is written
    // later lies on top.
    std::ostringstream& body() { return body_; }
    std::vector<LabelRequest>& labels() { return labels_; }
    std::vector<Box>& obstacles() { return obstacles_; }

    // Only records a request; nothing is drawn until Labels runs. The last box confines the label
    // to this panel, 2 units inside its edges.
    void label(const std::string& text, float x, float y, float reach, int importance, float size = kLabelSize) {
        const Box& s = view_.screen;
        labels_.push_back({text, x, y, reach, size, importance, {s.left + 2, s.top + 2, s.width - 4, s.height - 4}});
    }

    void ground(const Box& box) { body_ << "<rect class=\"ground\" " << BoxAttributes(box) << " fill=\"" << kGround << "\"/>\n"; }

    void grid(const Box& over) {
        // Lines are at most 160 units apart, at a round number of metres.
        const float step = RoundMetres(view_, 160);
        const MapExtent e = view_.shown();
        body_ << "<g class=\"grid\" stroke=\"#d6dac6\" stroke-width=\"1\">";
        // Rounding up to a multiple of the step puts the lines on round map coordinates: with the
        // left edge at -37 m and a step of 20 the first line is at -20.
        for (float x = std::ceil(e.minX / step) * step; x <= e.maxX; x += step)
            body_ << "<line x1=\"" << Num(view_.x(x)) << "\" y1=\"" << Num(over.top) << "\" x2=\"" << Num(view_.x(x))
                  << "\" y2=\"" << Num(over.bottom()) << "\"/>";
        for (float z = std::ceil(e.minZ / step) * step; z <= e.maxZ; z += step)
            body_ << "<line x1=\"" << Num(over.left) << "\" y1=\"" << Num(view_.y(z)) << "\" x2=\"" << Num(over.right())
                  << "\" y2=\"" << Num(view_.y(z)) << "\"/>";
        body_ << "</g>\n";
    }

    void zones(const std::vector<PictureZone>& zones) {
        for (const PictureZone& z : zones) {
            // Sizes are raised to the minimum around the same centre, so a small zone grows evenly
            // and stays in its place.
            const float w = std::max(z.width * view_.scale, kSmallestZone);
            const float h = std::max(z.depth * view_.scale, kSmallestZone);
            const float x = view_.x(z.centre.x), y = view_.y(z.centre.z);
            const Box box{x - w / 2, y - h / 2, w, h};
            // Tested on the enlarged box, which is what would be drawn.
            if (!box.overlaps(view_.screen)) continue;
            const ZoneStyle& style = StyleOf(z.kind);
            body_ << "<g class=\"zone\" data-name=\"" << XmlText(z.name) << "\" data-kind=\"" << style.name << "\"><title>"
                  << XmlText(z.name) << "</title>" << ZoneMark(style, box) << "</g>\n";
            // A zone can reach into the panel while its centre lies outside; it is then drawn
            // without a label. The reach is half the longer side up to 6 units, so a label may lie
            // on a large zone and need not go around it.
            if (view_.shows(z.centre)) label(z.name, x, y, std::min(std::max(w, h) / 2, kPointReach), kZone);
        }
    }

    // A named point, labelled unless `labelled` says another panel shows it better.
    template <class Mark>
    void point(const char* kind, const PicturePoint& p, int importance, bool labelled, Mark mark) {
        // A point outside the view gets neither a mark nor a label.
        if (!view_.shows(p.at)) return;
        const float x = view_.x(p.at.x), y = view_.y(p.at.z);
        body_ << "<g class=\"" << kind << "\" data-name=\"" << XmlText(p.name) << "\"><title>" << XmlText(p.name)
              << "</title>" << mark(x, y) << "</g>\n";
        if (labelled) label(p.name, x, y, kPointReach, importance);
    }

    void points(const PictureScene& scene, const MapView* zoomed) {
        // Without a second view all points are labelled. The map panel passes the zoom's view, so
        // a point visible in both is named only in the zoom, while its mark and its title appear
        // in both.
        auto labelled = [&](const PicturePoint& p) { return !zoomed || !zoomed->shows(p.at); };
        // A radius of 0.3 m, but never under 4 units: at 20 units a metre it is 6, at 5 it would
        // be 1.5 and becomes 4.
        const float ballRadius = std::max(0.3f * view_.scale, 4.0f);
        for (const PicturePoint& p : scene.props)
            point("prop", p, kPoint, labelled(p), [](float x, float y) { return PropMark(x, y); });
        if (scene.ball)
            point("ball", *scene.ball, kPoint, labelled(*scene.ball),
                  [&](float x, float y) { return BallMark(x, y, ballRadius); });
        if (scene.trailer)
            point("trailer", *scene.trailer, kTrailer, labelled(*scene.trailer),
                  [&](float x, float y) { return TrailerMark(x, y, std::max(3 * view_.scale, 12.0f)); });
        for (const PicturePoint& p : scene.destinations)
            point("destination", p, kDestination, labelled(p), [](float x, float y) { return DestinationMark(x, y); });
        for (const PicturePoint& p : scene.spawns)
            point("spawn", p, kSpawn, labelled(p), [](float x, float y) { return SpawnMark(x, y); });
    }

    void cars(const std::vector<PictureCar>& cars) {
        // Used for the shape alone; the position below still uses the view's own scale, so
        // enlarged cars stay where they are.
        const float s = std::max(view_.scale, kSmallestCarScale);
        for (const PictureCar& car : cars) {
            const std::string colour(PhoneColour(car.phone));
            const float x = view_.x(car.at.x), y = view_.y(car.at.z);
            // The data attributes hold map metres, the transform picture units. SVG turns
            // clockwise for positive angles, so heading 0 points up the picture and 90 to the
            // right. The shapes inside are drawn around the car's own origin.
            body_ << "<g class=\"car\" data-phone=\"" << car.phone << "\" data-x=\"" << Num(car.at.x) << "\" data-z=\""
                  << Num(car.at.z) << "\" data-heading=\"" << Num(car.heading) << "\" data-colour=\"" << colour
                  << "\" data-paint=\"" << Hex(car.paint) << "\"><title>" << XmlText(PlayerName(car.phone, car.nickname))
                  << "</title><g transform=\"translate(" << Num(x) << " " << Num(y) << ") rotate(" << Num(car.heading)
                  << ")\">";
            // The farthest corner from the car's origin, so the distance holds for any heading. A
            // body 2 by 4 m centred on the origin at 3 units a metre has corners at (3, 6) and a
            // reach of about 6.7.
            float reach = 0;
            // The bed under the body, the body with its roof in the car's paint and an arrow at its front.
            for (std::size_t i = car.footprint.size(); i-- > 0;) {
                const Footprint& f = car.footprint[i];
                // Forward is +z and up the picture is -y, so the offset changes sign: a bed at -3
                // m, 4 m long, at 3 units a metre begins at 3, behind the origin.
                const Box b{(f.offsetX - f.width / 2) * s, (-f.offsetZ - f.length / 2) * s, f.width * s, f.length * s};
                reach = std::max({reach, std::hypot(b.left, b.top), std::hypot(b.right(), b.bottom()),
                                  std::hypot(b.left, b.bottom()), std::hypot(b.right(), b.top)});
                // Entry 0 is the body and the later ones are beds. The loop counts down so the
                // body is painted last, and an empty list draws nothing.
                if (i > 0) {
                    body_ << "<rect class=\"bed\" " << BoxAttributes(b) << " fill=\"" << colour
                          << "\" fill-opacity=\"0.35\" stroke=\"" << kInk << "\" stroke-width=\"1\" stroke-dasharray=\"3 2\"/>";
                    continue;
                }
                body_ << "<rect class=\"body\" " << BoxAttributes(b) << " fill=\"" << colour << "\" stroke=\"" << kInk
                      << "\" stroke-width=\"1.2\"/>";
                // The roof takes the middle 60% of the width, from 35% to 70% of the length. The
                // arrow below lies between 5% and 20%, so the two do not touch.
                const Box roof{b.left + b.width * 0.2f, b.top + b.height * 0.35f, b.width * 0.6f, b.height * 0.35f};
                body_ << "<rect class=\"paint\" " << BoxAttributes(roof) << " fill=\"" << Hex(car.paint)
                      << "\" stroke=\"" << kInk << "\" stroke-width=\"0.6\"/>";
                const float cx = b.left + b.width / 2;
                body_ << "<path d=\"M " << Num(cx - b.width * 0.3f) << " " << Num(b.top + b.height * 0.2f) << " L "
                      << Num(cx) << " " << Num(b.top + b.height * 0.05f) << " L " << Num(cx + b.width * 0.3f) << " "
                      << Num(b.top + b.height * 0.2f) << " Z\" fill=\"#ffffff\" stroke=\"" << kInk
                      << "\" stroke-width=\"0.6\"/>";
            }
            body_ << "</g></g>\n";
            // The position is not checked against the panel: cars are drawn in the zoom, whose
            // extent takes in all of them.
            label(PlayerName(car.phone, car.nickname), x, y, reach + 1, kCar, kPlayerLabelSize);
        }
    }

    void characters(const std::vector<PictureCharacter>& characters) {
        // A radius of 0.45 m with a floor of 4.5 units, which takes over below 10 units a metre.
        const float radius = std::max(0.45f * view_.scale, 4.5f);
        for (const PictureCharacter& c : characters) {
            const std::string colour(PhoneColour(c.phone));
            const float x = view_.x(c.at.x), y = view_.y(c.at.z);
            body_ << "<g class=\"character\" data-phone=\"" << c.phone << "\" data-x=\"" << Num(c.at.x)
                  << "\" data-z=\"" << Num(c.at.z) << "\" data-heading=\"" << Num(c.heading) << "\" data-colour=\""
                  << colour << "\"><title>" << XmlText(PlayerName(c.phone, c.nickname)) << "</title>"
                  << CharacterMark(x, y, radius, colour) << "</g>\n";
            // The outer ring ends at radius + 1.8, so 2.5 leaves a little room beyond it.
            label(PlayerName(c.phone, c.nickname), x, y, radius + 2.5f, kCharacter);
        }
    }

    // Where the other panel looks, framed.
    void frame(const MapView& zoomed) {
        // Uses what the zoom really shows, not the extent asked for: its box is wider than high,
        // so a square of 24 m ends up about 31 m wide and 24 m high.
        const MapExtent e = zoomed.shown();
        const float w = std::max((e.maxX - e.minX) * view_.scale, kSmallestZoomFrame);
        const float h = std::max((e.maxZ - e.minZ) * view_.scale, kSmallestZoomFrame);
        const float x = view_.x((e.minX + e.maxX) / 2), y = view_.y((e.minZ + e.maxZ) / 2);
        body_ << "<rect class=\"zoom-frame\" " << BoxAttributes({x - w / 2, y - h / 2, w, h})
              << " fill=\"none\" stroke=\"" << kInk << "\" stroke-width=\"1.4\" stroke-dasharray=\"4 2\"/>\n";
        label("zoom", x, y, std::max(w, h) / 2, kZoom);
    }

    // A bar of a round length in the panel's lower left corner, with north beside it.
    void scaleBar() {
        // Up to 30% of the panel's width. In the zoom that is 195.6 units; at 20.83 units a metre
        // they hold 9.39 m, so the bar stands for 5 m and is about 104 units long.
        const float metres = RoundMetres(view_, view_.screen.width * 0.3f);
        const float length = metres * view_.scale;
        // The 96 units beyond the bar hold its margins, the text and the north arrow.
        const Box back{view_.screen.left + 8, view_.screen.bottom() - 36, length + 96, 28};
        const float x0 = back.left + 10, y0 = back.bottom() - 9;
        // Round lengths of a kilometre or more are whole kilometres.
        const std::string text = metres >= 1000 ? std::to_string(std::lround(metres / 1000)) + " km"
                                 : metres >= 1  ? std::to_string(std::lround(metres)) + " m"
                                                : Num(metres) + " m";
        body_ << "<g class=\"scale\" data-metres=\"" << Num(metres) << "\" data-length=\"" << Num(length) << "\">"
              << "<rect " << BoxAttributes(back) << " fill=\"#ffffff\" fill-opacity=\"0.85\" stroke=\"#9a9a9a\"/>"
              << "<path d=\"M " << Num(x0) << " " << Num(y0 - 6) << " V " << Num(y0) << " H " << Num(x0 + length)
              << " V " << Num(y0 - 6) << "\" fill=\"none\" stroke=\"" << kInk << "\" stroke-width=\"2\"/>"
              << "<text x=\"" << Num(x0 + length + 8) << "\" y=\"" << Num(y0) << "\" font-size=\"13\">"
              << text << "</text><text x=\"" << Num(back.right() - 16) << "\" y=\"" << Num(y0)
              << "\" font-size=\"13\" font-weight=\"bold\">N\xE2\x86\x91</text></g>\n";
        // Keeps labels off the bar, so this must run before the panel's obstacles are collected.
        obstacles_.push_back(back);
    }

    // The drawing is clipped to the box, and the border is written after the clipped group so that
    // nothing in the panel covers it. Labels are not part of this text.
    std::string svg() const {
        const Box& s = view_.screen;
        return "<g class=\"panel\" data-panel=\"" + name_ + "\" data-scale=\"" + Num(view_.scale) +
               "\">\n<clipPath id=\"clip-" + name_ + "\"><rect " + BoxAttributes(s) + "/></clipPath>\n<rect " +
               BoxAttributes(s) + " fill=\"#d9dccc\"/>\n<g clip-path=\"url(#clip-" + name_ + ")\">\n" + body_.str() +
               "</g>\n<rect " + BoxAttributes(s) + " fill=\"none\" stroke=\"#7a7a7a\"/>\n</g>\n";
    }

private:
    std::string name_;
    MapView view_;
    std::ostringstream body_;
    std::vector<LabelRequest> labels_;
    std::vector<Box> obstacles_;
};

// Leaders are written in a first loop and texts in a second, so no line crosses over a text. Each
// placed label refers to its request by index, so `requests` must be the same list, in the same
// order, that was given to PlaceLabels.
std::string Labels(const std::vector<LabelRequest>& requests, const LabelLayout& layout) {
    std::ostringstream out;
    out << "<g class=\"labels\" font-family=\"DejaVu Sans Mono, monospace\">\n";
    for (const PlacedLabel& p : layout.placed)
        if (p.leader) {
            const LabelRequest& r = requests[p.request];
            out << "<line class=\"leader\" x1=\"" << Num(r.x) << "\" y1=\"" << Num(r.y) << "\" x2=\"" << Num(p.leaderX)
                << "\" y2=\"" << Num(p.leaderY) << "\" stroke=\"#555555\" stroke-width=\"0.8\"/>\n";
        }
    for (const PlacedLabel& p : layout.placed) {
        const LabelRequest& r = requests[p.request];
        // The white stroke is painted before the fill, which leaves a light edge around the
        // letters and keeps them readable over shapes. Only the cars' labels are bold.
        out << "<text class=\"label\" x=\"" << Num(p.textX) << "\" y=\"" << Num(p.baseline) << "\" font-size=\""
            << Num(r.fontSize) << "\" stroke=\"#ffffff\" stroke-width=\"3\" stroke-linejoin=\"round\" "
            << "paint-order=\"stroke\"" << (r.importance == kCar ? " font-weight=\"bold\"" : "") << ">"
            << XmlText(r.text) << "</text>\n";
    }
    out << "</g>\n";
    return out.str();
}

}  // namespace

std::string DrawPicture(const PictureScene& scene) {
    const MapExtent whole = WholeMap(scene);
    Panel map("map", FitView(whole, kMapBox));
    // Both views are made before any drawing, because the map needs the zoom's view for its frame
    // and to choose which points to name.
    Panel zoom("zoom", FitView(WhereThePlayersAre(scene), kZoomBox));
    // The box starts at the greatest z, since north is at the top. It covers only the extent; the
    // rest of the panel keeps the background that svg() paints.
    map.ground({map.view().x(whole.minX), map.view().y(whole.maxZ), (whole.maxX - whole.minX) * map.view().scale,
                (whole.maxZ - whole.minZ) * map.view().scale});
    zoom.ground(kZoomBox);
    for (Panel* panel : {&map, &zoom}) {
        // The grid lies over the ground and under the zones.
        panel->grid(panel->view().screen);
        panel->zones(scene.zones);
    }
    map.points(scene, &zoom.view());
    zoom.points(scene, nullptr);
    for (const PictureCar& car : scene.cars)
        map.body() << "<circle class=\"car-marker\" data-phone=\"" << car.phone << "\" cx=\"" << Num(map.view().x(car.at.x))
                   << "\" cy=\"" << Num(map.view().y(car.at.z)) << "\" r=\"3\" fill=\"" << PhoneColour(car.phone)
                   << "\" stroke=\"" << kInk << "\" stroke-width=\"0.8\"/>\n";
    map.frame(zoom.view());
    zoom.cars(scene.cars);
    zoom.characters(scene.characters);

    std::vector<LabelRequest> requests;
    std::vector<Box> obstacles;
    for (Panel* panel : {&map, &zoom}) {
        // Adds to the panel's obstacles, so it comes before they are copied.
        panel->scaleBar();
        requests.insert(requests.end(), panel->labels().begin(), panel->labels().end());
        obstacles.insert(obstacles.end(), panel->obstacles().begin(), panel->obstacles().end());
    }
    // One call for both panels, with requests and obstacles in the same picture units.
    const LabelLayout layout = PlaceLabels(requests, obstacles);
    // The ratio of the two scales, rounded for the caption: 20.8 against 0.5 units a metre reads
    // "42 times closer".
    const float times = zoom.view().scale / map.view().scale;

    std::ostringstream svg;
    // The labels come after both panels, outside their clipping. The legend is written last and is
    // told how many labels found no place.
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << Num(kWidth) << " " << Num(kHeight)
        << "\" width=\"100%\" height=\"100%\" preserveAspectRatio=\"xMidYMid meet\" font-family=\"DejaVu Sans, "
           "sans-serif\" fill=\"" << kInk << "\">\n"
        << "<title>" << XmlText(scene.title) << "</title>\n"
        << "<rect class=\"page\" x=\"0\" y=\"0\" width=\"" << Num(kWidth) << "\" height=\"" << Num(kHeight)
        << "\" fill=\"#ffffff\"/>\n"
        << "<text class=\"title\" x=\"16\" y=\"34\" font-size=\"22\" font-weight=\"bold\">" << XmlText(scene.title)
        << "</text>\n"
        << "<text class=\"caption\" x=\"" << Num(kMapBox.left) << "\" y=\"62\" font-size=\"15\">The whole map</text>\n"
        << "<text class=\"caption\" x=\"" << Num(kZoomBox.left) << "\" y=\"62\" font-size=\"15\">Where the players are ("
        << static_cast<int>(std::lround(times)) << " times closer)</text>\n"
        << map.svg() << zoom.svg() << Labels(requests, layout)
        << PictureLegend(scene, kLegendBox, layout.dropped.size()) << "</svg>\n";
    return svg.str();
}

// Reading the world and drawing are separate steps: DrawPicture works from the scene alone and
// needs no running world.
std::string RoomPicture(engine::World& viewer, const std::map<std::int32_t, int>& phoneOfActor) {
    return DrawPicture(ReadPictureScene(viewer, phoneOfActor));
}

}  // namespace app
