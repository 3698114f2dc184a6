/*
 * Attaches this object to the car singleton at its origin; without a car it stays put.
 */
#include "game/Car/StartSom.h"

#include "engine/GameObject.h"
#include "game/Car/Carro.h"

namespace game {

void StartSom::start() {
    Carro* carro = Carro::Instance();
    if (!carro) return;
    transform().setParent(&carro->gameObject().transform(), false);
    transform().setLocalPosition({0, 0, 0});
}

}  // namespace game
