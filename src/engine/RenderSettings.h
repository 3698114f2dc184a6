#pragma once
// What a scene draws behind everything: its sky material.

#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

class RenderSettings : public Component {
public:
    Material skybox{"Skybox"};
};

}  // namespace engine
