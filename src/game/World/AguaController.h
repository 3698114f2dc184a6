#pragma once
// Water and the car wash: the own car is cleaned while it stays inside; a car
// wash also shows its effect while the own car is in it.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

class AguaController : public engine::Component {
public:
    bool lavaJato = false;
    engine::Ref<engine::GameObject> objLavaJato;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
