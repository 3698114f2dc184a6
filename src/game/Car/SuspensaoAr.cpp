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
    if (audiSource) audiSource->play();
}

}  // namespace game
