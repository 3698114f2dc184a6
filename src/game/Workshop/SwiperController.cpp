/*
 * Rebuilds the item positions before each step, lets the held bar set scrollPos, and otherwise
 * eases the bar towards the item whose band contains it.
 */
#include "game/Workshop/SwiperController.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace game {

bool SwiperController::Posicoes() {
    const auto n = static_cast<std::int32_t>(transform().childCount());
    pos.resize(static_cast<std::size_t>(n));
    if (n < 2) {
        if (n == 1) pos[0] = 0;
        return false;
    }
    // Five items give a step of 0.25: 0, 0.25, 0.5, 0.75, 1. The early return above keeps a single
    // item from dividing by zero.
    const float a = 1.0f / static_cast<float>(n - 1);
    for (std::int32_t i = 0; i < n; ++i) pos[static_cast<std::size_t>(i)] = static_cast<float>(i) * a;
    // Children may have gone since the last step.
    posisi = std::clamp(posisi, 0, n - 1);
    return true;
}

void SwiperController::update() {
    if (!scrollBar || !Posicoes()) return;
    if (scrollBar->held()) {
        scrollPos = scrollBar->value();
        return;
    }
    // Half a step: with five items, item 2 owns 0.375 up to 0.625.
    const float meio = pos[1] / 2;
    for (std::size_t i = 0; i < pos.size(); ++i) {
        // Each band takes its lower edge, so a bar left right between two items still snaps.
        if (scrollPos >= pos[i] - meio && scrollPos < pos[i] + meio) {
            scrollBar->setValue(std::lerp(scrollBar->value(), pos[i], kDeslizar));
            posisi = static_cast<std::int32_t>(i);
            break;
        }
    }
}

void SwiperController::Next() {
    if (!Posicoes() || posisi >= static_cast<std::int32_t>(pos.size()) - 1) return;
    ++posisi;
    // Only the aim moves; update finds this band and does the gliding.
    scrollPos = pos[static_cast<std::size_t>(posisi)];
}

void SwiperController::Prev() {
    if (!Posicoes() || posisi < 1) return;
    --posisi;
    scrollPos = pos[static_cast<std::size_t>(posisi)];
}

}  // namespace game
