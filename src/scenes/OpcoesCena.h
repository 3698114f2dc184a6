#pragma once
// The ad facade of a scene, the options screen and, in the game scene, the music
// screen playing through the single-file music source. The menu's and the map's
// builders call this once.

namespace engine {
class GameObject;
}

namespace scenes {

void ConstruirOpcoesEMusica(engine::GameObject& canvas, bool gameplay);

}  // namespace scenes
