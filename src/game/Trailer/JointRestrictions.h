#pragma once
// The six motion modes of a joint, kept aside so a hitch can free them all and
// put them back.

#include "engine/ConfigurableJoint.h"

namespace game {

struct JointRestrictions {
    engine::JointMotion motionX = engine::JointMotion::Free;
    engine::JointMotion motionY = engine::JointMotion::Free;
    engine::JointMotion motionZ = engine::JointMotion::Free;
    engine::JointMotion angularMotionX = engine::JointMotion::Free;
    engine::JointMotion angularMotionY = engine::JointMotion::Free;
    engine::JointMotion angularMotionZ = engine::JointMotion::Free;

    void Get(const engine::ConfigurableJoint& joint);
    void Set(engine::ConfigurableJoint& joint) const;
    static void Reset(engine::ConfigurableJoint& joint);
};

}  // namespace game
