/*
 * Writes the legend as SVG text in two columns that start at the same height, the phones and
 * figures on the left, the zones and other marks on the right. Each row is drawn around a running
 * `y` that marks its middle. Phones hands its final `y` back so that the footer can go below it,
 * while Marks keeps its own. Rows are not measured against the box, so the caller has to pass one
 * tall enough for them.
 */
#include "PictureLegend.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "PicturePalette.h"
#include "PictureSvg.h"
#include "PictureSymbols.h"
#include "XmlText.h"

namespace app {

namespace {

constexpr float kRow = 20;
constexpr float kHeader = 40;
constexpr float kSecondColumn = 340;
// Keeps the left column clear of the right one: a two-digit number, two spaces and 30 cells make
// 34 cells, at 0.6 * 13 = 7.8 each about 265, and with the text's offset of 50 about 315, under
// kSecondColumn.
constexpr std::size_t kNicknameCells = 30;

// `y` is the row's middle; the 4.5 lowers the baseline so that the text sits around it. `text`
// goes through XmlText, but `extra` is put into the tag as it stands and has to begin with a
// space.
std::string Text(float x, float y, const std::string& text, const char* extra = "") {
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y + 4.5f) + "\"" + extra + ">" + XmlText(text) + "</text>";
}

std::string CarSample(float x, float y, std::string_view colour) {
    return "<rect x=\"" + Num(x) + "\" y=\"" + Num(y - 5.5f) + "\" width=\"22\" height=\"11\" fill=\"" +
           std::string(colour) + "\" stroke=\"#1a1a1a\" stroke-width=\"1\"/>";
}

// Decided by colour rather than by number, so an owner past the palette, such as phone 11, counts
// as well as phone 0.
bool HasOtherPlayers(const PictureScene& scene) {
    auto other = [](int phone) { return PhoneColour(phone) == kOtherPlayerColour; };
    return std::any_of(scene.cars.begin(), scene.cars.end(), [&](const PictureCar& c) { return other(c.phone); }) ||
           std::any_of(scene.characters.begin(), scene.characters.end(),
                       [&](const PictureCharacter& c) { return other(c.phone); });
}

// Moves `y` on to the first free row. Three phones and no other players take 3 * 20, a gap of 10
// and two rows of 20, so `y` ends 110 lower.
void Phones(std::ostream& out, const PictureScene& scene, float x, float& y) {
    auto row = [&](const std::string& attributes, std::string_view colour, const std::string& text) {
        out << "<g " << attributes << ">" << CarSample(x, y, colour) << CharacterMark(x + 36, y, 4.5f, colour)
            << Text(x + 50, y, text) << "</g>\n";
        y += kRow;
    };
    for (const PicturePhone& p : scene.phones) {
        const std::string colour(PhoneColour(p.phone));
        row("class=\"legend-phone\" data-phone=\"" + std::to_string(p.phone) + "\" data-colour=\"" + colour + "\"",
            colour, std::to_string(p.phone) + "  " + FitText(p.nickname, kNicknameCells));
    }
    if (HasOtherPlayers(scene))
        row("class=\"legend-phone\" data-phone=\"0\" data-colour=\"" + std::string(kOtherPlayerColour) + "\"",
            kOtherPlayerColour, "other players");
    y += kRow / 2;
    out << "<g class=\"legend-car\"><rect x=\"" << Num(x) << "\" y=\"" << Num(y - 5.5f)
        << "\" width=\"22\" height=\"11\" fill=\"#ffffff\" stroke=\"#1a1a1a\"/><rect x=\"" << Num(x + 7) << "\" y=\""
        << Num(y - 3.5f) << "\" width=\"8\" height=\"7\" fill=\"#bbbbbb\" stroke=\"#1a1a1a\" stroke-width=\"0.6\"/>"
        << Text(x + 50, y, "car, its roof in its paint") << "</g>\n";
    y += kRow;
    out << "<g class=\"legend-character\">" << CharacterMark(x + 11, y, 4.5f, "#ffffff")
        << Text(x + 50, y, "character on foot") << "</g>\n";
    y += kRow;
}

void Marks(std::ostream& out, const PictureScene& scene, float x, float y) {
    // The set leaves one row per kind, in ZoneKind's order, however many zones share it and in
    // whatever order they were read.
    std::set<ZoneKind> kinds;
    for (const PictureZone& z : scene.zones) kinds.insert(z.kind);
    for (ZoneKind kind : kinds) {
        const ZoneStyle& style = StyleOf(kind);
        out << "<g class=\"legend-zone\" data-kind=\"" << style.name << "\">"
            << ZoneMark(style, {x, y - 6, 22, 12}) << Text(x + 32, y, std::string(style.legend)) << "</g>\n";
        y += kRow;
    }
    // The marks are drawn for their rows here, from the `y` left by the zones, while the loop
    // below moves `y` only for the texts. An entry's multiple of kRow must therefore match its
    // place in the list.
    const std::pair<std::string, std::string> marks[] = {
        {PropMark(x + 11, y), "spinning prop"},
        {BallMark(x + 11, y + kRow, 4.5f), "ball"},
        {TrailerMark(x + 11, y + 2 * kRow, 12), "trailer"},
        {DestinationMark(x + 11, y + 3 * kRow + 4.5f), "GPS destination"},
        {SpawnMark(x + 11, y + 4 * kRow), "spawn point"},
        {"<rect x=\"" + Num(x) + "\" y=\"" + Num(y + 5 * kRow - 6) +
             "\" width=\"22\" height=\"12\" fill=\"none\" stroke=\"#1a1a1a\" stroke-width=\"1.4\" "
             "stroke-dasharray=\"4 2\"/>",
         "what the zoom shows"},
    };
    for (const auto& [mark, text] : marks) {
        out << "<g class=\"legend-mark\">" << mark << Text(x + 32, y, text) << "</g>\n";
        y += kRow;
    }
}

}  // namespace

std::string PictureLegend(const PictureScene& scene, const Box& box, std::size_t labelsLeftOut) {
    std::ostringstream out;
    out << "<g class=\"legend\" font-size=\"13\">\n<rect x=\"" << Num(box.left) << "\" y=\"" << Num(box.top)
        << "\" width=\"" << Num(box.width) << "\" height=\"" << Num(box.height)
        << "\" fill=\"#ffffff\" stroke=\"#9a9a9a\"/>\n";
    const float x = box.left + 12;
    out << Text(x, box.top + 18, "Phones", " font-weight=\"bold\"")
        << Text(x + kSecondColumn, box.top + 18, "Map", " font-weight=\"bold\"") << "\n";
    float y = box.top + kHeader;
    Phones(out, scene, x, y);
    Marks(out, scene, x + kSecondColumn, box.top + kHeader);
    std::string footer = "North is up.";
    if (labelsLeftOut > 0)
        footer += " " + std::to_string(labelsLeftOut) + (labelsLeftOut == 1 ? " label" : " labels") +
                  " left out for lack of room.";
    // The footer sits 16 above the box's bottom unless the left column reaches lower. In a box
    // from 0 to 300 with `y` at 150 it goes to 284.
    out << "<g class=\"legend-footer\" data-labels-left-out=\"" << labelsLeftOut << "\">"
        << Text(x, std::max(y, box.bottom() - 16), footer) << "</g>\n</g>\n";
    return out.str();
}

}  // namespace app
