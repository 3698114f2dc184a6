#pragma once
// The map scene "MapaNovo", as far as it is built so far: its save store, the
// room's controller and chat, the world, the options and music screens, and the
// driving and on-foot interface that photo mode hides.

#include "scenes/ConteudoJogo.h"

namespace engine {
class World;
}

namespace scenes {

inline constexpr const char* kCenaMapaNovo = "MapaNovo";

void ConstruirCenaMapaNovo(engine::World& mundo, const ConteudoJogo& conteudo);

}  // namespace scenes
