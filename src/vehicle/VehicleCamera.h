#pragma once
// The chase camera: what it follows, from where and how far.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace vehicle {

class VehicleCamera : public engine::Component {
public:
    enum class Mode { ThirdPerson, FirstPerson };

    Mode mode = Mode::ThirdPerson;
    engine::Ref<engine::GameObject> target;
    float distance = 11;
    // The narrowest field of view the third-person view zooms to.
    float minimumFieldOfView = 45;
    // Divides a drag's pixels into orbit degrees: a smaller render resolution pairs with less.
    float sensibilidade = 1000;
};

}  // namespace vehicle
