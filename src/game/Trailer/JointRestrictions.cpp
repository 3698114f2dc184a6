/*
 * Copies a joint's six motion modes out with Get and back with Set; Get must run before Reset, or
 * the modes to restore are lost.
 */
#include "game/Trailer/JointRestrictions.h"

namespace game {

void JointRestrictions::Get(const engine::ConfigurableJoint& joint) {
    motionX = joint.xMotion;
    motionY = joint.yMotion;
    motionZ = joint.zMotion;
    angularMotionX = joint.angularXMotion;
    angularMotionY = joint.angularYMotion;
    angularMotionZ = joint.angularZMotion;
}

void JointRestrictions::Set(engine::ConfigurableJoint& joint) const {
    joint.xMotion = motionX;
    joint.yMotion = motionY;
    joint.zMotion = motionZ;
    joint.angularXMotion = angularMotionX;
    joint.angularYMotion = angularMotionY;
    joint.angularZMotion = angularMotionZ;
}

// A fresh object holds Free in all six modes.
void JointRestrictions::Reset(engine::ConfigurableJoint& joint) { JointRestrictions{}.Set(joint); }

}  // namespace game
