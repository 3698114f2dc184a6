/*
 * Requests the target frame rate, then measures the real one in an endless sequence that updates
 * the text after each span.
 */
#include "game/Menu/FPSCounter.h"

#include <cmath>

#include "engine/Display.h"
#include "engine/World.h"

namespace game {

void FPSCounter::awake() {
    if (auto* display = world().service<engine::Display>()) display->setTargetFrameRate(kTargetFrameRate);
}

void FPSCounter::start() { startSequence(Medir()); }

engine::Sequence FPSCounter::Medir() {
    while (true) {
        lastFrameCount = world().clock().frameCount();
        lastTime = world().clock().unscaledTime();
        co_await engine::wait(frequency);
        timeSpan = world().clock().unscaledTime() - lastTime;
        // A difference of two counter readings: 29 frames in 0.5 seconds give 58 fps.
        frameCount = world().clock().frameCount() - lastFrameCount;
        // Avoids a division by zero; the next round takes fresh starting values and waits again.
        if (timeSpan <= 0) continue;
        // Halves go to the even neighbour.
        FramesPerSec = static_cast<int>(std::nearbyint(static_cast<double>(frameCount) / timeSpan));
        if (fps) fps->text = std::to_string(FramesPerSec) + " fps";
    }
}

}  // namespace game
