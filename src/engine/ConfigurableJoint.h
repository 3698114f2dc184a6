#pragma once
// A joint between a body and the body it is connected to, one motion mode for each
// of the six ways it can move. It moves its body each physics step: held to the
// connected body's anchor along its locked axes, trailing behind it about a free
// up axis, and by its own velocity, slowing as it rolls, when nothing holds it.
//
// The ground is flat, so pitch and roll stay as they are; a limited motion has
// no range to move within and holds like a locked one.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Rigidbody;

enum class JointMotion { Locked, Limited, Free };

class ConfigurableJoint : public Component {
public:
    JointMotion xMotion = JointMotion::Free;
    JointMotion yMotion = JointMotion::Free;
    JointMotion zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free;
    JointMotion angularYMotion = JointMotion::Free;
    JointMotion angularZMotion = JointMotion::Free;
    // The linear axes are the world's rather than the body's own.
    bool configuredInWorldSpace = false;
    // The joint's point on its own body, and on the connected body (in their local spaces).
    Vector3 anchor;
    Vector3 connectedAnchor;
    // m/s² and rad/s² lost by a body that nothing holds, its wheels rolling on the ground.
    float rollingDeceleration = 0.6f;
    float turningDeceleration = 2;

    Rigidbody* connectedBody() const { return connected_.get(); }
    // The connected anchor becomes the connected body's point where the anchor is now.
    void connect(Rigidbody& body);
    void disconnect();

    void fixedUpdate() override;

private:
    void follow(Rigidbody& body, float dt);
    void roll(Rigidbody& body, float dt);

    Ref<Rigidbody> connected_;
    // The yaw the body keeps to the connected one about a locked up axis (degrees).
    float yawOffset_ = 0;
};

// The heading of a rotation about the world's up axis, in degrees.
float Yaw(Quaternion rotation);

}  // namespace engine
