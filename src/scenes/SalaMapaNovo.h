#pragma once
// The room's part of the map scene: the room controller with its spawn points and
// name tables, the chase camera, and the chat with its panel, badge and buttons.

#include "scenes/ConteudoJogo.h"

namespace engine {
class GameObject;
}

namespace scenes {

// The map's room views, the same on every phone.
inline constexpr int kViewNetworkGameController = 1;
inline constexpr int kViewChatAuxiliar = 2;

// Under the scene's root `raiz`, first of the scene's objects, so that the room
// controller starts before anything that reads the own car and character.
void ConstruirSala(engine::GameObject& raiz, const ConteudoJogo& conteudo);

}  // namespace scenes
