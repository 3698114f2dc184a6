/*
 * Shows and hides the HUD's ramp button as a player-tagged collider enters and leaves the trigger,
 * only where the truck's network view is owned locally. Without a view, both events are ignored.
 */
#include "game/Trailer/UsarReboqueCaminhao.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "game/Game/FuncaoCarroUI.h"
#include "game/Game/GameController.h"
#include "game/Tags.h"

namespace game {

void UsarReboqueCaminhao::awake() {
    if (!netView) netView = gameObject().getComponentInParent<net::NetworkView>();
}

void UsarReboqueCaminhao::onTriggerEnter(engine::Collider& other) {
    if (!netView || !netView->isMine() || !other.gameObject().compareTag(tags::kPlayer)) return;
    // The panel's options are refreshed before the button is shown, so the button's state is set
    // last.
    if (FuncaoCarroUI* painel = FuncaoCarroUI::instance()) painel->AtivarOpDisponiveis();
    MostrarBotao(true);
}

void UsarReboqueCaminhao::onTriggerExit(engine::Collider& other) {
    if (!netView || !netView->isMine() || !other.gameObject().compareTag(tags::kPlayer)) return;
    MostrarBotao(false);
}

void UsarReboqueCaminhao::MostrarBotao(bool mostrar) {
    GameController* jogo = GameController::instance();
    if (!jogo || !jogo->auxCaminhao.bntUsarReboque) return;
    jogo->auxCaminhao.bntUsarReboque->setActive(mostrar);
}

}  // namespace game
