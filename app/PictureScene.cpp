/*
 * Copies what the picture needs out of one phone's world into plain values, so the scene holds no
 * pointer into that world. ReadPictureScene finds the objects by their component type, and the
 * helpers classify zones, measure colliders and read paint and headings. A networked object's
 * owner leads two ways: through `phoneOfActor` to a phone number, and through the client's room to
 * a nickname. What the world lacks is left empty instead of being reported.
 */
#include "PictureScene.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Online/NetworkGameController.h"
#include "game/Online/NomeColorido.h"
#include "game/Trailer/Carrocinha.h"
#include "game/World/AguaController.h"
#include "game/World/Bola.h"
#include "game/World/EventoTurboTemporario.h"
#include "game/World/EventosCenaCarro.h"
#include "game/World/EventosCenaPersonagem.h"
#include "game/World/EventosCenas.h"
#include "game/World/MapaGPS.h"
#include "game/World/rotObj.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"

namespace app {

namespace {

// The map's builder puts its trigger zones under this object, beside the GPS.
constexpr std::string_view kZonesFolder = "Zonas";
// A car whose template has no body collider is drawn at the usual body's size.
constexpr Footprint kUsualBody{0, 0, 1.8f, 4.2f};

// The arguments are x then z, not the usual y then x, so that 0 is +z and the angle grows towards
// +x: a forward of (1, 0, 0) gives 90. The result lies between -180 and 180.
float Heading(engine::Quaternion rotation) {
    const engine::Vector3 forward = rotation.rotate({0, 0, 1});
    return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
}

// The first match decides, so the order of the tests matters for a zone with several components or
// flags. An EventosCenas with none of these four set does not settle the kind; the later
// components are still tried.
ZoneKind KindOf(const engine::GameObject& zone) {
    if (const auto* e = zone.getComponent<game::EventosCenas>()) {
        if (e->oficinaCarretinha) return ZoneKind::TrailerWorkshop;
        if (e->oficinaCarroEposto) return ZoneKind::Workshop;
        if (e->portaoConstrucao) return ZoneKind::Gate;
        if (e->destinoGPS) return ZoneKind::GpsEnd;
    }
    if (zone.getComponent<game::EventosCenaCarro>()) return ZoneKind::Station;
    if (const auto* e = zone.getComponent<game::EventosCenaPersonagem>()) {
        if (e->lojaDeRoupa) return ZoneKind::Store;
        if (e->ligarLedCarretinha) return ZoneKind::LedCorner;
    }
    if (const auto* a = zone.getComponent<game::AguaController>()) return a->lavaJato ? ZoneKind::CarWash : ZoneKind::Water;
    if (zone.getComponent<game::EventoTurboTemporario>()) return ZoneKind::EasterEgg;
    return ZoneKind::Other;
}

// Every zone, found ones (which switch themselves off) included.
std::vector<PictureZone> Zones(engine::World& viewer) {
    std::vector<PictureZone> zones;
    const game::MapaGPS* gps = viewer.scenes().findObjectOfType<game::MapaGPS>();
    // The folder is reached from the GPS, up to its parent and down by name. With no GPS, parent
    // or folder the list is empty.
    const engine::Transform* world = gps ? gps->transform().parent() : nullptr;
    const engine::Transform* folder = world ? world->find(kZonesFolder) : nullptr;
    if (!folder) return zones;
    for (const engine::Transform* child : folder->children()) {
        const engine::GameObject& zone = child->gameObject();
        const auto* trigger = zone.getComponent<engine::Collider>();
        if (!trigger) continue;
        // The collider's size is in the object's own units; a size of 2 at a scale of 5 is 10
        // metres.
        const engine::Vector3 size = engine::Vector3::scale(trigger->size, child->lossyScale());
        zones.push_back({zone.name(), KindOf(zone), child->transformPoint(trigger->center), size.x, size.z});
    }
    return zones;
}

// A box collider's footprint in its car's frame.
Footprint FootprintOf(const engine::Collider& box, const engine::Transform& car) {
    const engine::Transform& t = box.transform();
    // Turning the world offset back by the car's rotation gives it in the car's frame. For a car
    // facing +x, a box 2 metres further along +x comes out as offsetZ = 2, straight ahead.
    const engine::Vector3 offset = car.rotation().inverse().rotate(t.transformPoint(box.center) - car.position());
    const engine::Vector3 size = engine::Vector3::scale(box.size, t.lossyScale());
    return {offset.x, offset.z, size.x, size.z};
}

// Empty without a client, a room or a matching player. When NomeColorido::Nome finds no name in
// the nickname, the nickname is used as it is.
std::string Nickname(const net::NetworkClient* client, std::int32_t actor) {
    if (client && client->room())
        for (const net::PlayerInfo& p : client->room()->players)
            if (p.actor == actor) return game::NomeColorido::Nome(p.nickname).value_or(p.nickname);
    return {};
}

// Reads the colour from the first body renderer's first material, and falls back on the car's own
// `corCarro` when there is no such renderer or material.
engine::Color Paint(const game::Carro& car) {
    const auto& bodies = car.carro.skinnedMeshRendererCarro;
    if (const engine::Renderer* body = bodies.empty() ? nullptr : bodies[0].get(); body && !body->materials.empty())
        return body->materials[0].getColor("_CorVeiculo");
    return car.carro.corCarro;
}

PictureCar CarOf(const game::Carro& car, int phone, std::string nickname) {
    const engine::Transform& t = car.transform();
    PictureCar drawn{phone, std::move(nickname), t.position(), Heading(t.rotation()), {}, Paint(car)};
    for (const auto& body : car.carro.colisorCarro)
        if (body) drawn.footprint.push_back(FootprintOf(*body, t));
    // Checked before the bed is added, so a tow truck without body colliders still gets a body as
    // its first box.
    if (drawn.footprint.empty()) drawn.footprint.push_back(kUsualBody);
    if (car.caminhao.caminhao && car.caminhao.areaReboque)
        drawn.footprint.push_back(FootprintOf(*car.caminhao.areaReboque, t));
    return drawn;
}

}  // namespace

PictureScene ReadPictureScene(engine::World& viewer, const std::map<std::int32_t, int>& phoneOfActor) {
    // Held until the function returns, so the lookups below and the helpers they call run within
    // the viewer's scope.
    engine::World::Scope scope(viewer);
    const net::NetworkClient* client = viewer.service<net::NetworkClient>();
    // An actor outside the map becomes phone 0, which PhoneColour draws in grey.
    auto phoneOf = [&](std::int32_t actor) {
        auto it = phoneOfActor.find(actor);
        return it == phoneOfActor.end() ? 0 : it->second;
    };
    const engine::SceneManager& scenes = viewer.scenes();
    PictureScene scene;
    scene.title = scenes.activeScene() + " as " + viewer.name() + " sees it";
    scene.zones = Zones(viewer);

    for (const game::rotObj* prop : scenes.findObjectsOfType<game::rotObj>())
        scene.props.push_back({prop->gameObject().name(), prop->transform().position()});
    if (const auto* ball = scenes.findObjectOfType<game::Bola>())
        scene.ball = PicturePoint{ball->gameObject().name(), ball->transform().position()};
    if (const auto* trailer = scenes.findObjectOfType<game::Carrocinha>())
        scene.trailer = PicturePoint{trailer->gameObject().name(), trailer->transform().position()};
    if (const auto* gps = scenes.findObjectOfType<game::MapaGPS>())
        for (const auto& target : gps->targets)
            if (target) scene.destinations.push_back({target->name(), target->transform().position()});
    if (const auto* room = scenes.findObjectOfType<game::NetworkGameController>())
        for (const engine::GameObject* point : {room->spawnPoint.get(), room->SpawnPointPlayer.get()})
            if (point) scene.spawns.push_back({point->name(), point->transform().position()});

    for (const game::Carro* car : scenes.findObjectsOfType<game::Carro>()) {
        // Only a networked view has an owner to look up, so other cars are left out.
        if (!car->netView || !car->netView->networked()) continue;
        const std::int32_t owner = car->netView->ownerActor();
        scene.cars.push_back(CarOf(*car, phoneOf(owner), Nickname(client, owner)));
    }
    // A character in a seat or on a bed rides with its car and is not drawn apart.
    for (const auto* character : scenes.findObjectsOfType<game::PersonagemController>()) {
        if (!character->netView || !character->netView->networked() || character->transform().parent()) continue;
        const std::int32_t owner = character->netView->ownerActor();
        scene.characters.push_back({phoneOf(owner), Nickname(client, owner), character->transform().position(),
                                    Heading(character->transform().rotation())});
    }
    // Taken from the map and not from the cars, so a phone with neither car nor character is
    // listed too. The map runs by actor, hence the sort: actors 3 and 5 on phones 2 and 1 would
    // otherwise list phone 2 first.
    for (const auto& [actor, phone] : phoneOfActor) scene.phones.push_back({phone, Nickname(client, actor)});
    std::sort(scene.phones.begin(), scene.phones.end(),
              [](const PicturePhone& a, const PicturePhone& b) { return a.phone < b.phone; });
    return scene;
}

}  // namespace app
