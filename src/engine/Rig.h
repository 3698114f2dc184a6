#pragma once
// Animation rigging: a rig of constraints blended in by its weight, the builder
// that evaluates rigs, and the two-bone constraint that pulls a limb to a target.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;

class TwoBoneIKConstraint : public Component {
public:
    Ref<GameObject> target;
    Ref<GameObject> hint;
    float weight = 1;
};

class Rig : public Component {
public:
    // 0: the animation alone; 1: the constraints fully applied.
    float weight = 1;
};

class RigBuilder : public Component {
public:
    std::vector<Ref<Rig>> layers;
};

}  // namespace engine
