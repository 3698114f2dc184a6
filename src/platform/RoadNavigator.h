#pragma once
// The minimap's road navigator: a route to one target point, or none.

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace platform {

class RoadNavigator : public engine::Component {
public:
    const std::optional<engine::Vector3>& target() const { return target_; }
    bool navigating() const { return target_.has_value(); }
    void setTarget(engine::Vector3 point) { target_ = point; }
    void stop() { target_.reset(); }

private:
    std::optional<engine::Vector3> target_;
};

}  // namespace platform
