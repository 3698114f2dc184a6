#pragma once
// Beside the character: switches its ragdoll off while it is animated, and takes
// the animation events its clips fire that need no action.

#include <string_view>

#include "engine/AnimationEvents.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

class EventosAnimacaoPlayer : public engine::Component, public engine::AnimationEventReceiver {
public:
    bool isMine = false;
    engine::Ref<engine::GameObject> playerHips;

    // Own character only: false makes the ragdoll's bodies kinematic and its colliders
    // inert, true hands the body to physics.
    void DisableRagdoll(bool active);

    // The motorbike and door clips fire these; nothing is to be done for them.
    void EntrouMoto() {}
    void SaiuMoto() {}
    void AbrirFechar() {}
    void EntrarMoto() {}
    void SairMoto() {}

    bool receiveAnimationEvent(std::string_view event) override;

    void awake() override;
    void start() override;
};

}  // namespace game
