/*
 * Builds the SVG text of single marks. Each function turns picture coordinates into a string and
 * keeps no state, so the caller decides where the text goes and what it covers. Colours are put
 * into the attributes as they come, so they must be plain SVG colour values. As in SVG, y grows
 * downwards.
 */
#include "PictureSymbols.h"

#include "PictureSvg.h"

namespace app {

namespace {

constexpr std::string_view kInk = "#1a1a1a";

}  // namespace

std::string ZoneMark(const ZoneStyle& style, const Box& b) {
    return "<rect x=\"" + Num(b.left) + "\" y=\"" + Num(b.top) + "\" width=\"" + Num(b.width) + "\" height=\"" +
           Num(b.height) + "\" fill=\"" + std::string(style.fill) + "\" fill-opacity=\"0.85\" stroke=\"" +
           std::string(style.stroke) + "\" stroke-width=\"1.2\"" + (style.dashed ? " stroke-dasharray=\"3 2\"" : "") +
           "/>";
}

std::string PropMark(float x, float y) {
    return "<path d=\"M " + Num(x) + " " + Num(y - 5) + " L " + Num(x + 5) + " " + Num(y) + " L " + Num(x) + " " +
           Num(y + 5) + " L " + Num(x - 5) + " " + Num(y) + " Z\" fill=\"#6d6d6d\" stroke=\"" + std::string(kInk) +
           "\" stroke-width=\"0.8\"/>";
}

std::string BallMark(float x, float y, float radius) {
    return "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"" + Num(radius) +
           "\" fill=\"#ffffff\" stroke=\"" + std::string(kInk) + "\" stroke-width=\"1.2\"/>";
}

// The height is 0.7 of the side, so starting 0.35 of it above y centres the box: a side of 12
// gives a height of 8.4 from y - 4.2.
std::string TrailerMark(float x, float y, float side) {
    return "<rect x=\"" + Num(x - side / 2) + "\" y=\"" + Num(y - side * 0.35f) + "\" width=\"" + Num(side) +
           "\" height=\"" + Num(side * 0.7f) + "\" rx=\"1.5\" fill=\"#8c8c8c\" stroke=\"" + std::string(kInk) +
           "\" stroke-width=\"1\"/>";
}

// The body rises 9 units above the point, since a smaller y is higher up.
std::string DestinationMark(float x, float y) {
    return "<path d=\"M " + Num(x) + " " + Num(y) + " L " + Num(x - 4.5f) + " " + Num(y - 9) + " L " + Num(x + 4.5f) +
           " " + Num(y - 9) + " Z\" fill=\"#00897b\" stroke=\"#004d40\" stroke-width=\"0.8\"/>";
}

std::string SpawnMark(float x, float y) {
    return "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"4.5\" fill=\"none\" stroke=\"#2a7a2a\" "
           "stroke-width=\"1.6\"/><path d=\"M " + Num(x - 2.5f) + " " + Num(y) + " H " + Num(x + 2.5f) + " M " +
           Num(x) + " " + Num(y - 2.5f) + " V " + Num(y + 2.5f) + "\" stroke=\"#2a7a2a\" stroke-width=\"1.2\"/>";
}

// The white stroke of 1.6 reaches 0.8 beyond the radius, and the dark ring of width 1 at radius +
// 1.3 begins just there, so the two meet without a gap and end at radius + 1.8.
std::string CharacterMark(float x, float y, float radius, std::string_view colour) {
    return "<circle class=\"dot\" cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"" + Num(radius) + "\" fill=\"" +
           std::string(colour) + "\" stroke=\"#ffffff\" stroke-width=\"1.6\"/><circle cx=\"" + Num(x) + "\" cy=\"" +
           Num(y) + "\" r=\"" + Num(radius + 1.3f) + "\" fill=\"none\" stroke=\"" + std::string(kInk) +
           "\" stroke-width=\"1\"/>";
}

}  // namespace app
