#pragma once
// The ground of the map: a wide slab whose top is at height 0, the level the
// spawn points stand on. Characters walk on it; nothing else reads it.

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

engine::GameObject& ConstruirChao(engine::GameObject& pai);
// A ground in the world's loaded scenes, unless one is there already: for worlds
// that hold characters but no map.
void GarantirChao(engine::World& mundo);

}  // namespace scenes
