/*
 * Searches the world's buttons by name, skipping those inactive or not interactable, and clicks
 * the first match; a tap on a button not found clicks nothing and answers false.
 */
#include "support/NaTela.h"

#include "engine/GameObject.h"

namespace garagem_test {

engine::Button* BotaoNaTela(engine::World& mundo, std::string_view nome) {
    engine::World::Scope scope(mundo);
    for (engine::Button* b : mundo.scenes().findObjectsOfType<engine::Button>())
        if (b->gameObject().name() == nome && b->interactable && b->isActiveAndEnabled()) return b;
    return nullptr;
}

bool TocarNaTela(engine::World& mundo, std::string_view nome) {
    engine::Button* b = BotaoNaTela(mundo, nome);
    if (!b) return false;
    engine::World::Scope scope(mundo);
    b->click();
    return true;
}

}  // namespace garagem_test
