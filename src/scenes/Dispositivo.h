#pragma once
// Makes a world into a phone ready to run the game: its store, asset loader and
// network client, the car templates, and the scene object that holds the save store.

#include <memory>

#include "scenes/Catalogo.h"

namespace engine {
class World;
}
namespace platform {
class KeyValueStore;
}

namespace scenes {

void PrepararDispositivo(engine::World& mundo, const Catalogo& catalogo,
                         std::unique_ptr<platform::KeyValueStore> store);

// The save store's scene object, as every scene with cars has one.
void CriarSaveController(engine::World& mundo);

}  // namespace scenes
