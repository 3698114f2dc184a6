/*
 * Runs in one of two modes chosen by personagemON. When it is off, the camera copies the driving
 * camera's pose and no input is read; when it is on, the touch controls feed the character and the
 * camera orbits it.
 */
#include "game/Character/ThirdPersonInput.h"

#include "engine/Rotations.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace game {

void ThirdPersonInput::start() {
    personagemON = true;
    Control = gameObject().getComponent<ThirdPersonUserControl>();
    CameraOK = world().scenes().findWithTag(kTagPersonCam);
}

void ThirdPersonInput::update() {
    engine::GameObject* camera = CameraOK.get();
    if (!personagemON) {
        engine::GameObject* driving = CarroCameraOK.get();
        if (camera && driving) {
            camera->transform().setPosition(driving->transform().position());
            camera->transform().setRotation(driving->transform().rotation());
        }
        return;
    }
    if (ThirdPersonUserControl* control = Control.get()) {
        control->Jump = Button && Button->pressed;
        control->Hinput = LeftJoystick ? LeftJoystick->horizontal() : 0;
        control->Vinput = LeftJoystick ? LeftJoystick->vertical() : 0;
    }
    if (engine::TouchPad* pad = TouchField.get()) CameraAngle += pad->takeTouchDist().x * CameraAngleSpeed;
    if (!camera) return;
    const engine::Vector3 at = transform().position();
    // The offset is turned about the up axis, so the camera keeps 3 above and 4 away at any angle.
    // At angle 0 it stands on the +Z side and looks at a point 2 above the character's origin.
    const engine::Vector3 from = at + engine::angleAxis(CameraAngle, {0, 1, 0}).rotate({0, 3, 4});
    camera->transform().setPosition(from);
    camera->transform().setRotation(engine::lookRotation(at + engine::Vector3{0, 2, 0} - from));
}

void ThirdPersonInput::ResetarPHY() {
    CameraAngle = 0;
    if (ThirdPersonUserControl* control = Control.get()) control->Hinput = control->Vinput = 0;
}

}  // namespace game
