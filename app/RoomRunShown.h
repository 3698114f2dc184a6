#pragma once
// What a copy of a car or a character shows, read from its renderers, animators,
// lights and drive model, as one line of text: two copies in step print alike.

#include <string>

namespace game {
class Carro;
class PersonagemController;
}  // namespace game

namespace app {

// Paint, skin, glass, wheel mesh and colour, tyre scale, sound box, neon, flags,
// doors and hood, traction. Rim size, offsets, suspension and camber come from
// each phone's own store and are left out.
std::string Shown(const game::Carro& car);
// Mesh and clothes.
std::string Shown(const game::PersonagemController& character);

}  // namespace app
