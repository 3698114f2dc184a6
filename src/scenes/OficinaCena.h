#pragma once
// The workshop's objects in the menu scene, made from content: the category
// buttons with one item pager each (one page per item), the paint panels, the
// install/remove pairs, the traction buttons, the sliders, the wheel list and
// the workshop camera. The menu's edit button opens it; its engine-note test
// silences and brings back the options screen's menu music, the one there is.

namespace engine {
class AudioSource;
class GameObject;
}
namespace game {
class MenuController;
class Oficina;
}  // namespace game

namespace scenes {

struct ConteudoJogo;

game::Oficina& ConstruirOficina(engine::GameObject& canvas, game::MenuController& menu, const ConteudoJogo& conteudo,
                                engine::AudioSource& musicaMenu);

}  // namespace scenes
