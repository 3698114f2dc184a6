/*
 * Stores a material's values by slot name, with a separate map for each kind, so one name can hold
 * a colour, a float and a texture at once. Setting a slot creates or overwrites it, and reading an
 * unset one gives a default. The main colour and texture are ordinary slots under fixed names,
 * reached through shortcuts.
 */
#pragma once
// A material: named colour, float and texture slots, and shader keywords.

#include <map>
#include <set>
#include <string>

#include "engine/Asset.h"
#include "engine/Math.h"

namespace engine {

class Material {
public:
    static constexpr const char* kMainColor = "_Color";
    static constexpr const char* kMainTexture = "_MainTex";

    explicit Material(std::string name = "") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    void setColor(const std::string& slot, Color value) { colors_[slot] = value; }
    // An unset slot reads as (0, 0, 0, 0), as a fresh shader property does.
    Color getColor(const std::string& slot) const;
    // Tells an unset slot from one set to clear, which getColor reports alike.
    bool hasColor(const std::string& slot) const { return colors_.count(slot) > 0; }

    void setFloat(const std::string& slot, float value) { floats_[slot] = value; }
    float getFloat(const std::string& slot) const;
    bool hasFloat(const std::string& slot) const { return floats_.count(slot) > 0; }

    // Null means "no texture".
    void setTexture(const std::string& slot, TexturePtr texture) { textures_[slot] = std::move(texture); }
    TexturePtr getTexture(const std::string& slot) const;
    // A slot set to null still counts as present here, though getTexture returns null for it as
    // for an unset one.
    bool hasTexture(const std::string& slot) const { return textures_.count(slot) > 0; }

    // Without a main colour set this is transparent black, not white.
    Color color() const { return getColor(kMainColor); }
    void setColor(Color value) { setColor(kMainColor, value); }
    TexturePtr mainTexture() const { return getTexture(kMainTexture); }
    void setMainTexture(TexturePtr texture) { setTexture(kMainTexture, std::move(texture)); }

    // Keywords form a set: enabling one twice is the same as once, and a single disable removes
    // it.
    void enableKeyword(const std::string& k) { keywords_.insert(k); }
    void disableKeyword(const std::string& k) { keywords_.erase(k); }
    bool isKeywordEnabled(const std::string& k) const { return keywords_.count(k) > 0; }

private:
    std::string name_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, TexturePtr> textures_;
    std::set<std::string> keywords_;
};

}  // namespace engine
