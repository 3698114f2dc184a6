#pragma once
// Makes a world into a phone ready to run the game: its store, asset loader and
// network client, the templates of cars, sound-system boxes and engine notes, and
// the scene objects every scene with cars has (save store, wheel catalogue, music mixer).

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
// The shared wheel catalogue, as every scene with cars has one.
void CriarRodasController(engine::World& mundo, const Catalogo& catalogo);
// The three music sources with their filters, as the game scene has them.
void CriarMixerControllerSOM(engine::World& mundo);

}  // namespace scenes
