#pragma once
// Feeds the character's speeds and grounded state to its animator.

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace game::MirtaCharacter {

class Character;

struct CharacterAnimatorParamId {
    static constexpr const char* HorizontalSpeed = "HorizontalSpeed";
    static constexpr const char* VerticalSpeed = "VerticalSpeed";
    static constexpr const char* IsGrounded = "IsGrounded";
};

class CharacterAnimator : public engine::Component {
public:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Character> _character;

    float normHorizontalSpeed = 0;
    float jumpSpeed = 0;
    float normVerticalSpeed = 0;

    // "VerticalSpeed" is -1 at a fall as fast as the take-off, 1 at take-off; not clamped.
    void UpdateState();

    void awake() override;
};

}  // namespace game::MirtaCharacter
