#pragma once
// The ad facade of a scene, the options screen with the button that opens it and,
// in the game scene, the music screen playing through the single-file music
// source. The menu's and the map's builders call these once.

namespace engine {
class GameObject;
}
namespace game {
class OpceosController;
}

namespace scenes {

// The facade and, in the menu, what creates the primary ad controller: built before
// the scene's controllers, so that the controller exists when they start.
void ConstruirAnuncios(engine::GameObject& canvas, bool gameplay);

game::OpceosController& ConstruirOpcoesEMusica(engine::GameObject& canvas, bool gameplay);

}  // namespace scenes
