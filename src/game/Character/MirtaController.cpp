/*
 * Finds the Character on the same object before calling Init, so an override can already use
 * _character.
 */
#include "game/Character/MirtaController.h"

#include "engine/GameObject.h"
#include "game/Character/MirtaCharacter.h"

namespace game::MirtaCharacter {

void Controller::awake() {
    _character = gameObject().getComponent<Character>();
    Init();
}

}  // namespace game::MirtaCharacter
