#pragma once
// An event a scene object raises; what listens to it is scene data.

#include <functional>
#include <vector>

namespace engine {

class SceneEvent {
public:
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void invoke() const {
        auto listeners = listeners_;
        for (auto& listener : listeners) listener();
    }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
