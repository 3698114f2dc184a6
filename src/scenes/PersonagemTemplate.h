#pragma once
// Character templates: what the editor would make of each character, by path
// ("Player/" + name, the two playable NPCs under "NPC/" + name), and the preview
// characters of the menu's stand.

#include "scenes/CatalogoPersonagens.h"

namespace engine {
class GameObject;
class SceneManager;
}  // namespace engine

namespace scenes {

// Fills a fresh root object with the character; `menu` makes it a preview character
// that applies its changes locally and takes part in no network exchange.
void ConstruirPersonagem(engine::GameObject& raiz, const ModeloPersonagem& modelo, bool menu);

void RegistrarTemplatesPersonagens(engine::SceneManager& cenas, const CatalogoPersonagens& catalogo);

}  // namespace scenes
