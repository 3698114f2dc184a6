#pragma once
// The trigger at the tow truck's ramp control: on the truck owner's phone, the own
// character standing there shows the HUD's ramp button; walking away hides it.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "net/NetworkView.h"

namespace game {

class UsarReboqueCaminhao : public engine::Component {
public:
    engine::Ref<net::NetworkView> netView;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void MostrarBotao(bool mostrar);
};

}  // namespace game
