/*
 * Turns a two-part camera rig by control rotation: yaw goes to the rig, pitch to the pivot.
 * SetControlRotation stores both targets and applies them as local rotations, at once or blended,
 * while SetPosition moves the rig alone. A missing rig or pivot is skipped without stopping the
 * other.
 */
#include "game/Character/MirtaPlayerCamera.h"

#include "engine/Rotations.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/Game/GameController.h"

namespace game::MirtaCharacter {

void PlayerCamera::start() {
    GameController* game = GameController::instance();
    if (!game) return;
    // Camera is replaced only when a camera is found; otherwise an earlier assignment stays.
    if (engine::GameObject* holder = game->playerComponentes.cameraPersonagem.get())
        if (auto* cam = holder->getComponentInChildren<engine::Camera>(true)) Camera = cam;
}

void PlayerCamera::SetPosition(engine::Vector3 position) {
    if (engine::GameObject* rig = Rig.get()) rig->transform().setPosition(position);
}

void PlayerCamera::SetControlRotation(engine::Vector2 controlRotation) {
    _rigTargetLocalRotation = engine::angleAxis(controlRotation.y, {0, 1, 0});
    _pivotTargetLocalRotation = engine::angleAxis(controlRotation.x, {1, 0, 0});
    engine::GameObject* rig = Rig.get();
    engine::GameObject* pivot = Pivot.get();
    if (RotationSpeed > 0) {
        // Each call covers a share of the remaining angle: speed 10 at 0.02 s gives t = 0.2, a
        // fifth.
        const float t = RotationSpeed * world().clock().deltaTime();
        if (pivot)
            pivot->transform().setLocalRotation(
                engine::slerp(pivot->transform().localRotation(), _pivotTargetLocalRotation, t));
        if (rig)
            rig->transform().setLocalRotation(engine::slerp(rig->transform().localRotation(), _rigTargetLocalRotation, t));
        return;
    }
    if (pivot) pivot->transform().setLocalRotation(_pivotTargetLocalRotation);
    if (rig) rig->transform().setLocalRotation(_rigTargetLocalRotation);
}

}  // namespace game::MirtaCharacter
