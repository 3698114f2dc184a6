#pragma once
// Camera rigs that place a lens from points in the scene: an orbit rig circles
// the point it follows and keeps another in view; a follow rig sits on its point.

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {

class CameraRig : public Camera {
public:
    Ref<GameObject> follow;
};

class OrbitCamera : public CameraRig {
public:
    Ref<GameObject> lookAt;
};

class FollowCamera : public CameraRig {};

}  // namespace engine
