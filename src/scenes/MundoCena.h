#pragma once
// The world of "MapaNovo": the weather and its buttons, the pump panel, the
// trigger zones and what they open, show and play, the GPS with its minimap,
// the spinning props and the ball.

namespace engine {
class GameObject;
}
namespace game {
class LojaDeRoupa;
}

namespace scenes {

struct CatalogoPersonagens;
struct ConteudoMundo;

void ConstruirMundo(engine::GameObject& raiz, const ConteudoMundo& mundo);

// The clothing store in the map, once its zones are built: stepping into a store
// zone opens it on the own character, stepping out closes it, and its opener is
// offered only in between.
game::LojaDeRoupa& ConstruirLojaDeRoupaNoMapa(engine::GameObject& canvas, const CatalogoPersonagens& personagens);

}  // namespace scenes
