#pragma once
// Puts the chosen car at a spawn point when the scene starts, made on this phone
// only, not over the network.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/Menu/MenuRecords.h"

namespace game {

class SpawnController : public engine::Component {
public:
    ObjetoMenu SpawnPoint;
    // Indexed by car identifier, as in the menu; the tow truck (200) uses entry 0 of nomeCaminhao.
    std::vector<std::string> nomeCarros;
    std::vector<std::string> nomeCaminhao;
    std::int32_t index_ = 0;
    engine::Vector3 posicao;
    engine::Quaternion rotacao;

    void start() override;
};

}  // namespace game
