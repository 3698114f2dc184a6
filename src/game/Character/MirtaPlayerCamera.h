#pragma once
// The orbit rig of the on-foot camera: the rig turns with yaw and follows the
// character, the pivot under it tilts with pitch.

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace game::MirtaCharacter {

class PlayerCamera : public engine::Component {
public:
    // 0 snaps to the control rotation; above, a blend factor per second.
    float RotationSpeed = 0;
    engine::Ref<engine::GameObject> Rig;
    engine::Ref<engine::GameObject> Pivot;
    engine::Ref<engine::Camera> Camera;

    engine::Quaternion _pivotTargetLocalRotation;
    engine::Quaternion _rigTargetLocalRotation;

    void SetPosition(engine::Vector3 position);
    // Pitch, yaw in degrees.
    void SetControlRotation(engine::Vector2 controlRotation);

    void start() override;
};

}  // namespace game::MirtaCharacter
