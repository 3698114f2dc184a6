#pragma once
// The clothing store's objects in the menu scene, made from the character
// content: one panel per character, five style buttons and style panels for each
// playable one, one clothes button per clothes texture of a style, the use and
// back buttons, and the menu button that opens the store.

namespace engine {
class GameObject;
}
namespace game {
class LojaDeRoupa;
}

namespace scenes {

struct CatalogoPersonagens;

game::LojaDeRoupa& ConstruirLojaDeRoupa(engine::GameObject& canvas, const CatalogoPersonagens& personagens);

}  // namespace scenes
