/*
 * Reads material slots with find rather than operator[], so asking for an unset slot yields the
 * default without creating it, and the has... checks still answer false.
 */
#include "engine/Material.h"

namespace engine {

Color Material::getColor(const std::string& slot) const {
    auto it = colors_.find(slot);
    return it == colors_.end() ? Color::clear() : it->second;
}

float Material::getFloat(const std::string& slot) const {
    auto it = floats_.find(slot);
    return it == floats_.end() ? 0.0f : it->second;
}

TexturePtr Material::getTexture(const std::string& slot) const {
    auto it = textures_.find(slot);
    return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine
