/*
 * Reacts only to colliders tagged as the own car's, switching the wash effect on entry and exit
 * and cleaning on every stay callback.
 */
#include "game/World/AguaController.h"

#include "engine/Physics.h"
#include "game/Car/Carro.h"
#include "game/Tags.h"

namespace game {

namespace {

bool CarroProprio(const engine::Collider& other) { return other.gameObject().compareTag(tags::kColisorCarro); }

}  // namespace

void AguaController::onTriggerEnter(engine::Collider& other) {
    // The effect needs both the lavaJato flag and an assigned object; plain water only cleans.
    if (lavaJato && objLavaJato && CarroProprio(other)) objLavaJato->setActive(true);
}

void AguaController::onTriggerStay(engine::Collider& other) {
    if (!CarroProprio(other)) return;
    // Other players' cars are cleaned by their owners' phones.
    if (Carro* proprio = Carro::Instance()) proprio->LimparCarro();
}

void AguaController::onTriggerExit(engine::Collider& other) {
    if (lavaJato && objLavaJato && CarroProprio(other)) objLavaJato->setActive(false);
}

}  // namespace game
