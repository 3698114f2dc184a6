#pragma once
// Car templates: what the editor would make of each catalogue model, by path
// ("Carros/" + name, the tow truck under "Caminhao/" + name).

#include <string>

#include "scenes/Catalogo.h"

namespace engine {
class GameObject;
class SceneManager;
class World;
}  // namespace engine
namespace game {
class Carro;
}

namespace scenes {

std::string CaminhoTemplate(const ModeloCarro& modelo);

// Fills a fresh root object with one model's car.
void ConstruirCarro(engine::GameObject& raiz, const ModeloCarro& modelo, const Catalogo& catalogo);

void RegistrarTemplatesCarros(engine::SceneManager& cenas, const Catalogo& catalogo);

// A preview car made locally from its template and put in menu mode before it
// starts, as the menu makes it; null when the model has no template.
game::Carro* CriarCarroMenu(engine::World& mundo, const ModeloCarro& modelo);

}  // namespace scenes
