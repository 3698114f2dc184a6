#pragma once
// A baked reflection: the texture that nearby shiny surfaces reflect.

#include "engine/Asset.h"
#include "engine/Component.h"

namespace engine {

class ReflectionProbe : public Component {
public:
    TexturePtr texture;
};

}  // namespace engine
