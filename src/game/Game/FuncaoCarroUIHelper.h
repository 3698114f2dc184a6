#pragma once
// Scene references next to the car function panel: the phone's music player, the
// radio and the music button. It has no behaviour of its own.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

class FuncaoCarroUIHelper : public engine::Component {
public:
    engine::Ref<engine::GameObject> AndroidMusic;
    engine::Ref<engine::GameObject> Radio;
    engine::Ref<engine::GameObject> bntMusica;
};

}  // namespace game
