#pragma once
// A seat's trigger on a car's outside point: while the local player's own
// character stands there it offers the seat's button (drive or ride) instead of
// the jump, and tells the game controller which car and seat it is at.

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Ref.h"

namespace game {

class EntrarSairCarro : public engine::Component {
public:
    engine::Ref<engine::GameObject> bntEntrar;
    engine::Ref<engine::GameObject> bntEntrarCarona;
    bool bancoCarona = false;
    // 0 for the driver's seat, 1 to 3 for the passengers'.
    std::int32_t numCarona = 0;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onDisable() override;

private:
    // The own character's body and its ride trigger are two contacts of one character.
    static bool PersonagemProprio(const engine::Collider& other);
    // Seated, or on its way in or out: switched off, it takes no other seat.
    static bool APe();
    void MostrarBotao(bool mostrar);
    void Entrou();

    int contatos_ = 0;
    // Entered while not on foot: the seat is taken up once the character is.
    bool pendente_ = false;
};

}  // namespace game
