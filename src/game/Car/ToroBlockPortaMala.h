#pragma once
// A trigger on the pickup's bed: while the own character stands on it, the trunk
// cannot be opened from the HUD. Acts only on the machine that owns the car.

#include "engine/Component.h"

namespace game {

class ToroBlockPortaMala : public engine::Component {
public:
    static constexpr const char* kTagPlayer = "Player";

    bool isMine = false;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void BloquearPortaMala(bool bloquear);
};

}  // namespace game
