/*
 * Scales the capsule's velocity by the character's movement settings and writes it to the animator
 * with the grounded flag. The character calls UpdateState after its move, so the values belong to
 * the same frame.
 */
#include "game/Character/MirtaCharacterAnimator.h"

#include "engine/GameObject.h"
#include "game/Character/MirtaCharacter.h"
#include "game/Character/MirtaUtil.h"

namespace game::MirtaCharacter {

void CharacterAnimator::awake() {
    _animator = gameObject().getComponent<engine::Animator>();
    _character = gameObject().getComponent<Character>();
}

void CharacterAnimator::UpdateState() {
    Character* character = _character.get();
    engine::Animator* animator = _animator.get();
    // Both components are looked up in awake; if either is absent the frame is skipped.
    if (!character || !animator) return;
    const float maxSpeed = character->MovementSettings.MaxHorizontalSpeed;
    // A character that may not run has no speed to normalise by.
    normHorizontalSpeed = maxSpeed > 0 ? character->HorizontalVelocity().magnitude() / maxSpeed : 0;
    jumpSpeed = character->MovementSettings.JumpSpeed;
    // With a jump speed of 10, a rise of 5 gives 0.5 and a fall of 20 gives -2.
    normVerticalSpeed = Util::Remap(character->VerticalVelocity().y, -jumpSpeed, jumpSpeed, -1, 1);
    animator->setFloat(CharacterAnimatorParamId::HorizontalSpeed, normHorizontalSpeed);
    animator->setFloat(CharacterAnimatorParamId::VerticalSpeed, normVerticalSpeed);
    animator->setBool(CharacterAnimatorParamId::IsGrounded, character->IsGrounded());
}

}  // namespace game::MirtaCharacter
