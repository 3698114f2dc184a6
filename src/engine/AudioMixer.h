#pragma once
// A mixer group's exposed parameters by name (volumes in decibels, as content sets them).

#include <map>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace engine {

class AudioMixer : public Component {
public:
    void setFloat(const std::string& name, float value) { parameters_[name] = value; }
    std::optional<float> getFloat(const std::string& name) const {
        auto it = parameters_.find(name);
        return it == parameters_.end() ? std::nullopt : std::optional<float>(it->second);
    }

private:
    std::map<std::string, float> parameters_;
};

}  // namespace engine
