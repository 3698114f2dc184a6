#pragma once
// The in-game screen of "MapaNovo": its HUD buttons, panels and sliders, the
// driving and character cameras, and the game controller bound to them.

namespace engine {
class World;
}

namespace game {
class GameController;
}

namespace scenes {

// Builds the screen as one root object; the controller wakes once it is complete.
// Create it after the room controller, whose start must come first.
game::GameController& CriarGameController(engine::World& mundo);

}  // namespace scenes
