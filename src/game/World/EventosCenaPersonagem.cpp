/*
 * Raises the zone's events for colliders with the player's tag; entry depends on the zone's flags
 * and, for the LED corner, on the saved kit.
 */
#include "game/World/EventosCenaPersonagem.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "game/Persistence/SaveController.h"
#include "game/Tags.h"

namespace game {

bool EventosCenaPersonagem::LedCarretinhaInstalado() const {
    SaveController* save = SaveController::Instance();
    return save && save->GetPecaCarretinhaBoll(idCarretinha, save->PecaCarretinha.ledSom);
}

void EventosCenaPersonagem::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(tags::kPlayer)) return;
    // With both flags set and the kit installed, the event is raised twice.
    if (ligarLedCarretinha && LedCarretinhaInstalado()) PersonagemEnterEvent.invoke();
    if (lojaDeRoupa) PersonagemEnterEvent.invoke();
}

// Exit tests no flag, so it can fire without a matching entry.
void EventosCenaPersonagem::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag(tags::kPlayer)) PersonagemExitEvent.invoke();
}

}  // namespace game
