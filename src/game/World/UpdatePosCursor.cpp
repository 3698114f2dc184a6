/*
 * Copies the position and rotation of the own car or the own character to the cursor on every
 * frame. start collects both references, and update picks one by playerDentroCarro.
 */
#include "game/World/UpdatePosCursor.h"

#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"

namespace game {

void UpdatePosCursor::start() {
    // Looked up once; if there is no instance yet, the field keeps what it held.
    if (Carro* proprio = Carro::Instance()) veiculoTransform = proprio->gameObject();
    if (PersonagemController* personagem = PersonagemController::instance()) personagemTransform = personagem->gameObject();
}

void UpdatePosCursor::update() {
    if (!cursorTransform) return;
    const Carro* proprio = Carro::Instance();
    const bool dirigindo = proprio && proprio->carro.playerDentroCarro;
    const engine::GameObject* seguido = (dirigindo ? veiculoTransform : personagemTransform).get();
    // With nothing to follow, the cursor stays at its last place.
    if (!seguido) return;
    engine::Transform& cursor = cursorTransform->transform();
    cursor.setPosition(seguido->transform().position());
    cursor.setRotation(seguido->transform().rotation());
}

}  // namespace game
