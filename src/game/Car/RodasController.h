#pragma once
// The shared catalogue of wheel models: wheel model n of every car is entry n.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace game {

class RodasController : public engine::Component {
public:
    struct MeshSkinsRodas {
        // Mesh references, by wheel model.
        std::vector<std::string> rodas;
    };

    MeshSkinsRodas meshSkinsRodas;

    // The one in the loaded scenes, cached; found again once the cached one is gone.
    static RodasController* Instance();
};

}  // namespace game
