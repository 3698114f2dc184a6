#pragma once
// A trigger zone that raises scene events: the workshop and station zones for the
// own car, the construction gate for interactive cars, the trailer workshop for
// the trailer, and GPS destinations the own car arrives at.

#include "engine/Component.h"
#include "engine/SceneEvent.h"

namespace game {

class EventosCenas : public engine::Component {
public:
    bool oficinaCarroEposto = false;
    bool oficinaCarretinha = false;
    bool portaoConstrucao = false;
    bool destinoGPS = false;
    engine::SceneEvent EnterEvent;
    engine::SceneEvent ExitEvent;

    // Each matching flag raises the event once.
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
