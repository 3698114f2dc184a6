#pragma once
// Keeps the follow camera clear of walls: the socket at the end of the arm moves
// in to where a sphere as wide as the camera's near plane first touches the map.

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SphereCast.h"

namespace game::MirtaCharacter {

class SpringArm : public engine::Component {
public:
    float TargetLength = 3;
    // Smoothing time of the socket; 0 moves it at once.
    float SpeedDamp = 0;
    engine::Ref<engine::GameObject> CollisionSocket;
    float CollisionRadius = 0.25f;
    engine::LayerMask CollisionMask = 0;
    engine::Ref<engine::Camera> Camera;
    float CameraViewportExtentsMultipllier = 1;
    engine::Vector3 _socketVelocity;

    float halfFOV = 0;
    float nearClipPlaneHalfHeight = 0;
    float nearClipPlaneHalfWidth = 0;
    float collisionRadius = 0;
    float targetLength = 0;
    engine::Vector3 newSocketLocalPosition;

    // Centre of the near plane to its corner.
    float GetCollisionRadiusForCamera(const engine::Camera& cam);
    float GetDesiredTargetLength();
    void UpdateLength();

    void lateUpdate() override;
};

}  // namespace game::MirtaCharacter
