/*
 * Sets the length of a camera arm by casting a sphere backwards from the arm and moving the socket
 * to the distance found. In each lateUpdate the sphere radius is first refreshed from the camera,
 * when there is one, because the cast that follows uses it. Without a camera the configured radius
 * stays in use.
 */
#include "game/Character/MirtaSpringArm.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Display.h"
#include "engine/Rotations.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace game::MirtaCharacter {

void SpringArm::lateUpdate() {
    if (engine::Camera* cam = Camera.get()) {
        CollisionRadius = GetCollisionRadiusForCamera(*cam);
        // Moves the camera back by its near distance, so with no local rotation its near plane
        // passes through the parent's origin.
        cam->transform().setLocalPosition({0, 0, -cam->nearClipPlane});
    }
    UpdateLength();
}

float SpringArm::GetCollisionRadiusForCamera(const engine::Camera& cam) {
    // Half the field of view in radians, as std::tan expects. With 60 degrees, near plane 0.3,
    // multiplier 1 and aspect 2, the half height is 0.173, the half width 0.346 and the radius
    // 0.387.
    halfFOV = cam.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f;
    nearClipPlaneHalfHeight = std::tan(halfFOV) * cam.nearClipPlane * CameraViewportExtentsMultipllier;
    // Without a known screen the view is taken as square.
    float aspect = 1;
    if (const auto* display = world().service<engine::Display>(); display && display->height() > 0)
        aspect = static_cast<float>(display->width()) / static_cast<float>(display->height());
    nearClipPlaneHalfWidth = nearClipPlaneHalfHeight * aspect;
    collisionRadius = std::sqrt(nearClipPlaneHalfWidth * nearClipPlaneHalfWidth +
                                nearClipPlaneHalfHeight * nearClipPlaneHalfHeight);
    return collisionRadius;
}

float SpringArm::GetDesiredTargetLength() {
    const engine::Transform& arm = transform();
    const engine::Vector3 back = arm.rotation().rotate({0, 0, -1});
    // The floor of 0.001 keeps the radius positive even when CollisionRadius is 0.
    const auto hit = engine::sphereCast(world(), arm.position(), std::max(CollisionRadius, 0.001f), back, TargetLength,
                                        CollisionMask);
    return hit ? hit->distance : TargetLength;
}

void SpringArm::UpdateLength() {
    targetLength = GetDesiredTargetLength();
    newSocketLocalPosition = {0, 0, -targetLength};
    engine::GameObject* socket = CollisionSocket.get();
    if (!socket) return;
    engine::Transform& t = socket->transform();
    // _socketVelocity carries the damping state from one call to the next, so it must persist
    // between frames.
    t.setLocalPosition(engine::smoothDamp(t.localPosition(), newSocketLocalPosition, _socketVelocity, SpeedDamp,
                                          world().clock().deltaTime()));
}

}  // namespace game::MirtaCharacter
