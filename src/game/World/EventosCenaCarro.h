#pragma once
// A trigger zone of the workshop or the gas station: raises its events when the
// own car drives in or out, and keeps the banner out of the way meanwhile.

#include "engine/Component.h"
#include "engine/SceneEvent.h"

namespace game {

class EventosCenaCarro : public engine::Component {
public:
    bool oficinaCarroEposto = false;
    // Kinds of zone this component does not react to.
    bool oficinaCarretinha = false;
    bool portaoConstrucao = false;
    engine::SceneEvent CarEnterEvent;
    engine::SceneEvent CarExitEvent;

    void Abastecer();

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
