#pragma once
// Animation state as parameters: bools, floats, ints and triggers by name; and
// clips that a bool starts, which fire their events by name as they play.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace engine {

// Plays while its bool parameter holds its value, firing each event (seconds from
// its start) once on the animated object; set otherwise, the bool stops it.
struct AnimationClip {
    std::string parameter;
    bool value = true;
    std::vector<std::pair<float, std::string>> events;
};

class Animator : public Component {
public:
    std::vector<AnimationClip> clips;

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const { return find(bools_, name, false); }
    void setFloat(const std::string& name, float value) { floats_[name] = value; }
    float getFloat(const std::string& name) const { return find(floats_, name, 0.0f); }
    void setInteger(const std::string& name, int value) { ints_[name] = value; }
    int getInteger(const std::string& name) const { return find(ints_, name, 0); }

    void setTrigger(const std::string& name) { ++triggers_[name]; }
    void resetTrigger(const std::string& name) { triggers_.erase(name); }
    // How often a trigger was set since it was last reset.
    int triggerCount(const std::string& name) const { return find(triggers_, name, 0); }

    // Back to the bind pose: every parameter returns to its default.
    void rebind() {
        playing_.clear();
        bools_.clear();
        floats_.clear();
        ints_.clear();
        triggers_.clear();
        ++rebinds_;
    }
    int rebindCount() const { return rebinds_; }

    // A clip is playing.
    bool playing() const { return !playing_.empty(); }

    void update() override;

private:
    struct Playing {
        std::size_t clip;
        float time = 0;
        std::size_t fired = 0;
    };
    template <class Map, class V>
    static V find(const Map& map, const std::string& name, V fallback) {
        auto it = map.find(name);
        return it == map.end() ? fallback : it->second;
    }

    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, int> triggers_;
    int rebinds_ = 0;
    std::vector<Playing> playing_;
};

}  // namespace engine
