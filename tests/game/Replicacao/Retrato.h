#pragma once
// Everything of a car or a character that its owner's remote calls can change, as
// text: two copies that show the same thing give the same text. Objects another
// object hangs under are named by their networked root's view id and their name.

#include <string>

#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"

namespace garagem_test {

// "view id/name" of where an object hangs, or "-" at the top.
std::string Onde(const engine::Transform* pai);
std::string Retrato(const game::Carro& carro);
std::string Retrato(const game::PersonagemController& personagem);

}  // namespace garagem_test
