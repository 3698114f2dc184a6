/*
 * Finds the AudioSource at start; without one, a press stays silent.
 */
#include "game/Car/Buzina.h"

#include "engine/GameObject.h"

namespace game {

void Buzina::start() { Source = gameObject().getComponent<engine::AudioSource>(); }

void Buzina::Pressionar() {
    if (Source) Source->playOneShot(SomBuzina);
}

}  // namespace game
