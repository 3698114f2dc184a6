#pragma once
// Sound-system box templates, by path "CaixaSom/" + box name: what the editor
// would make of each box of the catalogue.

#include "scenes/Catalogo.h"

namespace engine {
class GameObject;
class SceneManager;
}  // namespace engine

namespace scenes {

// Fills a fresh root object with that box.
void ConstruirCaixaSom(engine::GameObject& raiz, const ModeloCaixaSom& caixa);

void RegistrarTemplatesCaixaSom(engine::SceneManager& cenas, const Catalogo& catalogo);

}  // namespace scenes
