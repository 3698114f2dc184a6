#pragma once
// Keeps an object at the weighted position of its sources, after every frame's updates.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {

struct ConstraintSource {
    Ref<GameObject> sourceTransform;
    float weight = 0;
};

class PositionConstraint : public Component {
public:
    bool constraintActive = true;

    std::size_t sourceCount() const { return sources_.size(); }
    const ConstraintSource& source(std::size_t index) const { return sources_.at(index); }
    // Replaces source `index`, adding it when the list is that long.
    void setSource(std::size_t index, ConstraintSource source);

    void lateUpdate() override;

private:
    std::vector<ConstraintSource> sources_;
};

}  // namespace engine
