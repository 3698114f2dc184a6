#pragma once
// Easter-egg zones, each named after the car model it rewards. Their effects act
// on this phone alone: nothing is sent or stored.

#include <cstdint>

#include "engine/Component.h"
#include "engine/SceneEvent.h"

namespace game {

class Carro;

class EventoTurboTemporario : public engine::Component {
public:
    // The car model each zone rewards.
    static constexpr std::int32_t kIdSaveiroCros = 0;
    static constexpr std::int32_t kIdSaveiroQuadrada = 2;
    static constexpr std::int32_t kIdGolf = 13;
    static constexpr std::int32_t kIdGolQuadrado = 19;
    static constexpr std::int32_t kIdSaveiroG4 = 21;
    static constexpr std::int32_t kIdAmarok = 23;
    static constexpr std::int32_t kIdL200 = 25;
    static constexpr std::int32_t kSkinSaveiroQuadrada = 2;

    bool eggDoisCarros = false;
    bool SaveiroCros = false;
    bool GolQuadrado = false;
    bool SaveiroG4 = false;
    bool Amarok = false;
    bool Golf = false;
    bool L200 = false;
    bool SaveiroQuadrada = false;
    std::int32_t numEasterEgg = 0;
    engine::SceneEvent CarEnterEvent;

    void onTriggerEnter(engine::Collider& other) override;

private:
    void LigarTurboGolQuadrado(Carro& proprio);
    void MostrarSkinSaveiroQuadrada(Carro& proprio);
};

}  // namespace game
