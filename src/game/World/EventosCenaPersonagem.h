#pragma once
// A trigger zone the own character walks into: the trailer's LED corner and the
// clothing store.

#include <cstdint>

#include "engine/Component.h"
#include "engine/SceneEvent.h"

namespace game {

class EventosCenaPersonagem : public engine::Component {
public:
    bool ligarLedCarretinha = false;
    bool lojaDeRoupa = false;
    // The trailer whose stored LED kit the LED corner asks about.
    std::int32_t idCarretinha = 0;
    engine::SceneEvent PersonagemEnterEvent;
    engine::SceneEvent PersonagemExitEvent;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    bool LedCarretinhaInstalado() const;
};

}  // namespace game
