/*
 * Stores weighted sources and in the late update moves the object to their weighted mean: x = 0 at
 * weight 1 and x = 4 at weight 3 give x = 3.
 */
#include "engine/PositionConstraint.h"

#include "engine/Transform.h"

namespace engine {

void PositionConstraint::setSource(std::size_t index, ConstraintSource source) {
    // An index beyond the next free place makes at() throw std::out_of_range.
    if (index == sources_.size())
        sources_.push_back(std::move(source));
    else
        sources_.at(index) = std::move(source);
}

void PositionConstraint::lateUpdate() {
    if (!constraintActive) return;
    Vector3 sum;
    float weights = 0;
    for (const ConstraintSource& s : sources_) {
        const GameObject* object = s.sourceTransform.get();
        if (!object || s.weight <= 0) continue;
        sum = sum + object->transform().position() * s.weight;
        weights += s.weight;
    }
    // Without a live source the object stays where it is.
    if (weights > 0) transform().setPosition(sum * (1 / weights));
}

}  // namespace engine
