#pragma once
// The minimap's GPS: destinations chosen by button, the route to them, their
// highlight, and the full-screen map.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "platform/Minimap.h"
#include "platform/RoadNavigator.h"

namespace game {

class MapaGPS : public engine::Component {
public:
    engine::Ref<platform::RoadNavigator> navigator;
    engine::Ref<platform::Minimap> map;
    engine::Ref<engine::Image> targetIcon;
    // Each destination's first child is its highlight.
    std::vector<engine::Ref<engine::GameObject>> targets;
    std::int32_t _destino = 0;

    // The one of the loaded scenes, found again once the cached one is gone.
    static MapaGPS* instance();

    void SetDestino(std::int32_t destino);
    void LimparGPS();
    void AbrirMapa();
    void FecharMapa();

    void start() override;

private:
    engine::GameObject* Destaque(std::int32_t destino) const;
};

}  // namespace game
