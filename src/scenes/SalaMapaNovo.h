#pragma once
// The room's part of the map scene: the room controller with its spawn points and
// name tables, the chase camera, the chat with its panel, badge and buttons, and the
// player list with its notice; the row of that list and the name tags of the
// networked characters and cars.

#include "scenes/ConteudoJogo.h"

namespace engine {
class GameObject;
class SceneManager;
}

namespace scenes {

// The map's room views, the same on every phone.
inline constexpr int kViewNetworkGameController = 1;
inline constexpr int kViewChatAuxiliar = 2;

// Under the scene's root `raiz`, first of the scene's objects, so that the room
// controller starts before anything that reads the own car and character.
void ConstruirSala(engine::GameObject& raiz, const ConteudoJogo& conteudo);

inline constexpr const char* kTemplateLinhaPlayer = "Sala/LinhaPlayer";
void RegistrarTemplateLinhaPlayer(engine::SceneManager& cenas);

// The name tag on `canvas`, an object of a networked character (`player`) or car.
void ConstruirNomeCima(engine::GameObject& canvas, bool player);

}  // namespace scenes
