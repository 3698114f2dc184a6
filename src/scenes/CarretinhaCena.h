#pragma once
// The trailer of "MapaNovo": the trailer itself with its wheels, wheel models and
// sound boxes, the attach and detach buttons, and the trailer workshop's panel
// with its pages, sliders and paint panels.

namespace engine {
class GameObject;
}

namespace scenes {

struct ConteudoJogo;

void ConstruirCarretinha(engine::GameObject& raiz, const ConteudoJogo& conteudo);

}  // namespace scenes
