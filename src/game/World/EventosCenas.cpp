/*
 * Matches the entering or leaving collider's tag with the zone's flags and raises the scene event
 * for each pair that fits. The two workshop kinds also take the banner down on entry and put it
 * back on exit, so a new kind that hides it needs both halves.
 */
#include "game/World/EventosCenas.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "game/Tags.h"
#include "game/World/Banner.h"

namespace game {

void EventosCenas::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& o = other.gameObject();
    if (o.compareTag(tags::kColisorCarro) && oficinaCarroEposto) {
        EnterEvent.invoke();
        Banner(false);
    }
    if (o.compareTag(tags::kCarroInteragir) && portaoConstrucao) EnterEvent.invoke();
    if (o.compareTag(tags::kCarretinha) && oficinaCarretinha) {
        EnterEvent.invoke();
        Banner(false);
    }
    // GPS arrival has no counterpart in onTriggerExit: leaving the destination raises nothing.
    if (o.compareTag(tags::kColisorCarro) && destinoGPS) EnterEvent.invoke();
}

void EventosCenas::onTriggerExit(engine::Collider& other) {
    const engine::GameObject& o = other.gameObject();
    if (o.compareTag(tags::kColisorCarro) && oficinaCarroEposto) {
        ExitEvent.invoke();
        Banner(true);
    }
    if (o.compareTag(tags::kCarroInteragir) && portaoConstrucao) ExitEvent.invoke();
    if (o.compareTag(tags::kCarretinha) && oficinaCarretinha) {
        ExitEvent.invoke();
        Banner(true);
    }
}

}  // namespace game
