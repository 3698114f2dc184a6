#pragma once
// The menu's lobby area: login with nickname and colour, the eight servers, the
// room list with its search, limits and room creation, the room panel's chat, and
// the row template of the room list. Hidden until the player asks to play.

namespace engine {
class GameObject;
class SceneManager;
}  // namespace engine

namespace game {
class LoadingBarScript;
}

namespace scenes {

inline constexpr const char* kTemplateLinhaSala = "Lobby/LinhaSala";
// The room panel's chat view, the same on every phone.
inline constexpr int kViewTChat = 10;

// Under `canvas`; joining a room loads the map through `loading`. Returns the area's root.
engine::GameObject& ConstruirLobby(engine::GameObject& canvas, game::LoadingBarScript& loading);
void RegistrarTemplateLinhaSala(engine::SceneManager& cenas);

}  // namespace scenes
