#pragma once
// An engine note: a looping sound whose pitch follows a revolution value taken
// from one of its sources, the vehicle's engine or a slider that stands in for it.

#include <string>

#include "engine/Component.h"

namespace engine {

class EngineSound : public Component {
public:
    std::string clip;
};

// A note object carries one source of each kind; the enabled one drives it.
class RevolutionSource : public Component {
public:
    enum class Kind { Vehicle, Slider };

    explicit RevolutionSource(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }

    // What a slider source currently reads; a vehicle source reads the engine itself.
    float revolutions = 0;

private:
    Kind kind_;
};

}  // namespace engine
