/*
 * Requests a target frame rate on awake and switches the world clock between normal and slow time.
 */
#include "game/Character/MirtaTestHelper.h"

#include "engine/Display.h"
#include "engine/TouchControls.h"
#include "engine/World.h"

namespace game::MirtaCharacter {

void TestHelper::awake() {
    if (auto* display = world().service<engine::Display>()) display->setTargetFrameRate(_targetFrameRate);
}

void TestHelper::update() {
    const auto* controls = world().service<engine::TouchControls>();
    if (!controls || !controls->pressed(kBotaoSlowMotion)) return;
    engine::Clock& clock = world().clock();
    // Any scale other than 1 returns to 1, so the button also ends a scale set elsewhere.
    clock.setTimeScale(clock.timeScale() == 1 ? _slowMotion : 1);
}

}  // namespace game::MirtaCharacter
