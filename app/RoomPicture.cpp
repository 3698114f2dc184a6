/*
 * Draws what one world holds as an SVG seen from above, with one unit to the metre. Four passes
 * over the scene, for roads, spawn points, cars and characters, each append shapes to a body
 * buffer and widen the shared bounds. The header is written last, because the view box depends on
 * those bounds. Later shapes cover earlier ones, so the order of the passes puts roads at the
 * bottom and characters on top.
 */
#include "RoomPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "XmlText.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Online/NetworkGameController.h"
#include "game/Online/NomeColorido.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"

namespace app {

namespace {

constexpr float kMargin = 10;
constexpr float kSmallestSide = 40;
constexpr float kPixelsPerMetre = 8;
constexpr float kLargestSidePixels = 4000;
// A road of the map is a solid box whose object's name starts so.
constexpr std::string_view kRoadPrefix = "Estrada";

std::string Num(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string s = text;
    // Callers pass negated z values, so a z of 0 arrives as -0 and would print with a sign, as
    // would -0.001.
    return s == "-0.00" ? "0.00" : s;
}

std::string Hex(engine::Color c) {
    // Clamped first, since a channel above 1 would need more than two hex digits and overrun the
    // format. 0.5 becomes 127.5, rounds to 128 and prints as 80.
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
    return text;
}

// Degrees clockwise from +z, seen from above.
float Heading(engine::Quaternion rotation) {
    // x goes first into atan2, which makes the angle run clockwise from +z: facing +x gives 90,
    // facing -x gives -90. SVG's rotate() also turns clockwise on screen, so the result is used
    // there unchanged.
    const engine::Vector3 forward = rotation.rotate({0, 0, 1});
    return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
}

// On the picture, +z points up: the y axis of SVG runs the other way.
std::string At(engine::Vector3 p) { return Num(p.x) + " " + Num(-p.z); }

// The area covered so far, on the ground plane. The first point sets all four edges, so the zero
// defaults do not pull the origin into the picture: a first point at x 100 with reach 4 gives 96
// to 104.
struct Bounds {
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    bool any = false;
    void add(engine::Vector3 p, float reach = 0) {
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
};

// Searches the viewer's own room for the actor. A nickname that does not parse as a coloured one
// is shown raw; without a room or a matching player the label is empty.
std::string Nickname(const net::NetworkClient* client, std::int32_t actor) {
    if (client && client->room())
        for (const net::PlayerInfo& p : client->room()->players)
            if (p.actor == actor) return game::NomeColorido::Nome(p.nickname).value_or(p.nickname);
    return {};
}

// Prefers the colour on the first body material, which is what this world shows, over the
// configured one. The configured colour serves only when there is no such material.
engine::Color BodyColour(const game::Carro& car) {
    const auto& bodies = car.carro.skinnedMeshRendererCarro;
    if (const engine::Renderer* body = bodies.empty() ? nullptr : bodies[0].get(); body && !body->materials.empty())
        return body->materials[0].getColor("_CorVeiculo");
    return car.carro.corCarro;
}

// Opens a group and leaves it open; the caller adds its shapes and label and then the closing tag.
std::string Owned(const char* kind, int phone, engine::Vector3 p, float heading) {
    return "<g class=\"" + std::string(kind) + "\" data-phone=\"" + std::to_string(phone) + "\" data-x=\"" +
           Num(p.x) + "\" data-z=\"" + Num(p.z) + "\" data-heading=\"" + Num(heading) + "\">";
}

// `above` is subtracted because y grows downwards in SVG. The text is escaped, as a nickname may
// contain markup characters.
std::string Label(engine::Vector3 p, float above, const std::string& text) {
    return "<text x=\"" + Num(p.x) + "\" y=\"" + Num(-p.z - above) + "\">" + XmlText(text) + "</text>";
}

}  // namespace

std::string RoomPicture(engine::World& viewer, const std::map<std::int32_t, int>& phoneOfActor) {
    engine::World::Scope scope(viewer);
    const net::NetworkClient* client = viewer.service<net::NetworkClient>();
    auto phoneOf = [&](std::int32_t actor) {
        auto it = phoneOfActor.find(actor);
        return it == phoneOfActor.end() ? 0 : it->second;
    };
    Bounds bounds;
    std::ostringstream body;

    for (const engine::Collider* c : viewer.scenes().findObjectsOfType<engine::Collider>()) {
        if (c->isTrigger || c->shape != engine::Collider::Shape::Box || !c->gameObject().name().starts_with(kRoadPrefix))
            continue;
        const engine::Transform& t = c->transform();
        const engine::Vector3 centre = t.transformPoint(c->center);
        const engine::Vector3 size = engine::Vector3::scale(c->size, t.lossyScale());
        // Half the diagonal reaches every corner whichever way the road is turned: a 30 by 40 box
        // has a diagonal of 50 and a reach of 25.
        bounds.add(centre, std::hypot(size.x, size.z) / 2);
        // The rectangle is centred on the origin. SVG applies the rightmost transform first, so it
        // turns about its own centre and is then moved into place.
        body << "<g class=\"road\" transform=\"translate(" << At(centre) << ") rotate(" << Num(Heading(t.rotation()))
             << ")\"><rect x=\"" << Num(-size.x / 2) << "\" y=\"" << Num(-size.z / 2) << "\" width=\"" << Num(size.x)
             << "\" height=\"" << Num(size.z) << "\" fill=\"#555555\"/></g>\n";
    }

    if (const auto* room = viewer.scenes().findObjectOfType<game::NetworkGameController>()) {
        for (const engine::GameObject* point : {room->spawnPoint.get(), room->SpawnPointPlayer.get()}) {
            if (!point) continue;
            const engine::Vector3 p = point->transform().position();
            bounds.add(p, 2);
            body << "<g class=\"spawn\" data-name=\"" << XmlText(point->name()) << "\"><circle cx=\"" << Num(p.x)
                 << "\" cy=\"" << Num(-p.z) << "\" r=\"1\" fill=\"none\" stroke=\"#2a7a2a\" stroke-width=\"0.3\"/>"
                 << Label(p, 1.5f, point->name()) << "</g>\n";
        }
    }

    for (const game::Carro* car : viewer.scenes().findObjectsOfType<game::Carro>()) {
        // The owner's number and nickname come from the network view, so a car without a networked
        // one is left out.
        if (!car->netView || !car->netView->networked()) continue;
        const engine::Vector3 p = car->transform().position();
        const float heading = Heading(car->transform().rotation());
        const std::string colour = Hex(BodyColour(*car));
        const std::int32_t owner = car->netView->ownerActor();
        bounds.add(p, 4);
        // At heading 0 the car points up, towards negative y: the triangle from -2.1 to -2.9 is
        // its nose.
        body << Owned("car", phoneOf(owner), p, heading) << "<g transform=\"translate(" << At(p) << ") rotate("
             << Num(heading) << ")\"><rect x=\"-0.9\" y=\"-2.1\" width=\"1.8\" height=\"4.2\" fill=\"" << colour
             << "\" stroke=\"#222222\" stroke-width=\"0.15\"/><path d=\"M -0.7 -2.1 L 0 -2.9 L 0.7 -2.1 Z\" "
                "fill=\"#222222\"/></g>"
             << Label(p, 3.5f, Nickname(client, owner)) << "</g>\n";
    }

    for (const auto* character : viewer.scenes().findObjectsOfType<game::PersonagemController>()) {
        // A character with a parent in the transform tree is not on foot and is skipped.
        if (!character->netView || !character->netView->networked() || character->transform().parent()) continue;
        const engine::Vector3 p = character->transform().position();
        const std::int32_t owner = character->netView->ownerActor();
        bounds.add(p, 2);
        body << Owned("character", phoneOf(owner), p, Heading(character->transform().rotation())) << "<circle cx=\""
             << Num(p.x) << "\" cy=\"" << Num(-p.z) << "\" r=\"0.5\" fill=\"#f0c040\" stroke=\"#222222\" "
             << "stroke-width=\"0.1\"/>" << Label(p, 1, Nickname(client, owner)) << "</g>\n";
    }

    // With nothing drawn, a reach of 20 around the origin stands in; the margins then make the
    // picture 60 by 60.
    if (!bounds.any) bounds.add({}, kSmallestSide / 2);
    const float width = std::max(bounds.maxX - bounds.minX + 2 * kMargin, kSmallestSide);
    const float height = std::max(bounds.maxZ - bounds.minZ + 2 * kMargin, kSmallestSide);
    // Centres the view on the bounds even when the smallest side applies: x from 100 to 110 needs
    // 30, gets 40, and starts at 85.
    const float left = (bounds.minX + bounds.maxX - width) / 2;
    // The upper edge is the largest z, negated: z from 0 to 40 gives height 60 and top -50, so the
    // view runs from -50 to 10.
    const float top = -(bounds.minZ + bounds.maxZ + height) / 2;
    // Eight pixels a metre until the longer side passes 500 metres, then fewer: 1000 metres are
    // drawn at 4.
    const float pixels = std::min(kPixelsPerMetre, kLargestSidePixels / std::max(width, height));

    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << Num(left) << " " << Num(top) << " " << Num(width)
        << " " << Num(height) << "\" width=\"" << Num(width * pixels) << "\" height=\"" << Num(height * pixels)
        << "\" font-family=\"sans-serif\" font-size=\"1.6\" text-anchor=\"middle\">\n"
        << "<title>" << XmlText(viewer.scenes().activeScene() + " as " + viewer.name() + " sees it") << "</title>\n"
        << "<rect class=\"ground\" x=\"" << Num(left) << "\" y=\"" << Num(top) << "\" width=\"" << Num(width)
        << "\" height=\"" << Num(height) << "\" fill=\"#cfe3c0\"/>\n"
        << body.str() << "</svg>\n";
    return svg.str();
}

}  // namespace app
