#include "game/Car/SuspensaoAr.h"

namespace game {

void SuspensaoAr::start() {
    if (!audiSource) return;
    audiSource->volume = 0;
    invoke("VolumeSuspensao", kEsperaVolume, [this] {
        if (audiSource) audiSource->volume = kVolume;
    });
}

void SuspensaoAr::TocarSomSuspensao(float /*slider*/) {
    // A source switched off stays silent, as the sliders' refresh expects.
    if (audiSource && audiSource->isActiveAndEnabled()) audiSource->play();
}

}  // namespace game
