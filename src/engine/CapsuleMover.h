#pragma once
// Walks a capsule controller through the world: moves it, stands it on the
// solid colliders beneath it and records its grounded flag and velocity.
// The ground is the top of a collider's world bounds; walls do not stop it.

#include "engine/CharacterController.h"
#include "engine/Math.h"

namespace engine {

// A disabled controller stays put. `deltaTime` only turns the motion into a velocity.
void moveCapsule(CharacterController& capsule, Vector3 motion, float deltaTime);

}  // namespace engine
