#pragma once
// Loaded assets as the records see them: a texture or a mesh, known by its reference.

#include <memory>
#include <string>

namespace engine {

struct Texture {
    std::string reference;
};

struct Mesh {
    std::string reference;
};

using TexturePtr = std::shared_ptr<const Texture>;
using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
