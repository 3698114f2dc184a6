#pragma once
// A ball that characters kick by walking into it.

#include "engine/Component.h"
#include "engine/Physics.h"
#include "engine/Ref.h"

namespace game {

class Bola : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rb;
    float forca = 0;

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
