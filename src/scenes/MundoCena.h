#pragma once
// The world of "MapaNovo": the weather and its buttons, the pump panel, the
// trigger zones, the GPS with its minimap, the spinning props and the ball.

namespace engine {
class GameObject;
}

namespace scenes {

struct ConteudoMundo;

void ConstruirMundo(engine::GameObject& raiz, const ConteudoMundo& mundo);

}  // namespace scenes
