#pragma once
// Keeps a networked object's pose in step on the copies of other phones; game
// code only switches it on and off (a seated character moves with its car instead).

#include "engine/Component.h"

namespace engine {

class TransformSync : public Component {};

}  // namespace engine
