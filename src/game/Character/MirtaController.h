#pragma once
// What steers a Character: the player's input, or another driver in its place.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace game::MirtaCharacter {

class Character;

class Controller : public engine::Component {
public:
    engine::Ref<Character> _character;

    virtual void Init() {}
    virtual void OnInputUpdate() = 0;
    virtual void OnBeforeCharacterMoved() = 0;
    virtual void OnAfterCharacterMoved() = 0;

    void awake() override;
};

}  // namespace game::MirtaCharacter
