#pragma once
// The map scene "MapaNovo", as far as it is built so far: its save store and the
// driving and on-foot interface that photo mode hides.

namespace engine {
class World;
}

namespace scenes {

inline constexpr const char* kCenaMapaNovo = "MapaNovo";

void ConstruirCenaMapaNovo(engine::World& mundo);

}  // namespace scenes
