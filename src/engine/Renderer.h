#pragma once
// Drawing records: a renderer with its materials and mesh, and a light.

#include <cstddef>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

class Renderer : public Component {
public:
    explicit Renderer(std::size_t materialCount = 1) : materials(materialCount) {}

    // Each renderer owns its material instances.
    std::vector<Material> materials;
    MeshPtr sharedMesh;

    Material& material(std::size_t index = 0) {
        if (materials.size() <= index) materials.resize(index + 1);
        return materials[index];
    }
};

class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 1;
    float range = 10;
};

}  // namespace engine
