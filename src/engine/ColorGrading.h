#pragma once
// A camera's colour filter: a lookup texture that maps every drawn colour.

#include "engine/Asset.h"
#include "engine/Component.h"

namespace engine {

class ColorGrading : public Component {
public:
    // Null: colours pass unchanged.
    TexturePtr lookupTexture;
};

}  // namespace engine
