#pragma once
// Engine-note templates, by path "Roncos/" + note name. A note's first child is
// its turbo sound.

#include <string>

#include "scenes/Catalogo.h"

namespace engine {
class GameObject;
class SceneManager;
}  // namespace engine

namespace scenes {

// Fills a fresh root object with that note; it follows the vehicle until told otherwise.
void ConstruirRonco(engine::GameObject& raiz, const std::string& nome);

void RegistrarTemplatesRoncos(engine::SceneManager& cenas, const Catalogo& catalogo);

}  // namespace scenes
