#pragma once
// The world's zones and the map show and hide the banner through the game controller.

#include "game/Game/GameController.h"

namespace game {

inline void Banner(bool mostrar) {
    GameController* gc = GameController::instance();
    if (!gc) return;
    if (mostrar)
        gc->MostrarBanner();
    else
        gc->EsconderBanner();
}

}  // namespace game
