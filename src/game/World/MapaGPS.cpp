/*
 * Keeps the GPS icon, the route and the destination's highlight in step. SetDestino clears the old
 * destination before showing the new one, and _destino remembers whose highlight to switch off.
 */
#include "game/World/MapaGPS.h"

#include <string>

#include "engine/World.h"
#include "game/World/Banner.h"

namespace game {

MapaGPS* MapaGPS::instance() {
    engine::World& world = engine::World::current();
    engine::Ref<MapaGPS>& cached = world.singleton<MapaGPS>();
    if (!cached) cached = world.scenes().findObjectOfType<MapaGPS>();
    return cached.get();
}

void MapaGPS::start() {
    if (targetIcon) targetIcon->color = engine::Color::clear();
}

// Returns null for an index out of range, an empty reference or a target without children, so
// callers need only one test.
engine::GameObject* MapaGPS::Destaque(std::int32_t destino) const {
    if (destino < 0 || destino >= static_cast<std::int32_t>(targets.size())) return nullptr;
    engine::GameObject* alvo = targets[static_cast<std::size_t>(destino)].get();
    if (!alvo || alvo->transform().childCount() == 0) return nullptr;
    return &alvo->transform().child(0).gameObject();
}

void MapaGPS::SetDestino(std::int32_t destino) {
    // The range is tested before the element is read. A refused index leaves the current route as
    // it was.
    if (destino < 0 || destino >= static_cast<std::int32_t>(targets.size()) || !targets[destino]) {
        world().log().info("MapaGPS: no destination " + std::to_string(destino));
        return;
    }
    // Must come before _destino changes, since it uses the old index: going from 2 to 5 switches
    // off 2, then lights 5.
    LimparGPS();
    if (targetIcon) targetIcon->color = engine::Color::white();
    if (navigator) navigator->setTarget(targets[destino]->transform().position());
    if (engine::GameObject* destaque = Destaque(destino)) destaque->setActive(true);
    _destino = destino;
}

// _destino keeps its value, so a second call merely repeats the same switching off.
void MapaGPS::LimparGPS() {
    if (targetIcon) targetIcon->color = engine::Color::clear();
    if (navigator) navigator->stop();
    if (engine::GameObject* destaque = Destaque(_destino)) destaque->setActive(false);
}

void MapaGPS::AbrirMapa() {
    Banner(false);
    if (map) map->showFullScreen();
}

void MapaGPS::FecharMapa() {
    Banner(true);
    if (map) map->showMinimap();
}

}  // namespace game
