/*
 * Polls the controls once per UpdateInput call and keeps the results, so the getters give the same
 * values until the next call. On a character that is not this device's own they stay at rest.
 */
#include "game/Character/MirtaPlayerInput.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/TouchControls.h"
#include "engine/World.h"
#include "game/Game/GameController.h"
#include "net/NetworkView.h"

namespace game::MirtaCharacter {

void PlayerInput::awake() {
    const auto* view = gameObject().getComponent<net::NetworkView>();
    isMine = !view || view->isMine();
}

void PlayerInput::UpdateInput() {
    if (!isMine) return;
    // A phone without on-screen controls reads as a stick at rest.
    const engine::TouchControls* controls = world().service<engine::TouchControls>();
    auto axis = [&](const char* name) { return controls ? controls->axis(name) : 0.0f; };

    moveInput = {axis(kEixoHorizontal), axis(kEixoVertical)};
    // Works on each axis separately and does not rescale: with the default 0.2, a stick at (0.15,
    // 0.9) becomes (0, 0.9), and 0.25 stays 0.25.
    auto dead = [&](float v) { return std::fabs(v) < MoveAxisDeadZone ? 0.0f : v; };
    const engine::Vector2 filtered{dead(moveInput.x), dead(moveInput.y)};
    const bool hasInput = !(filtered == engine::Vector2{});
    // Saved before moveInput_ is replaced, so it holds the last filtered input that was not zero.
    if (hasMoveInput_ && !hasInput) lastMoveInput_ = moveInput_;
    moveInput_ = filtered;
    hasMoveInput_ = hasInput;

    cameraInput_ = {axis(kEixoMouseX), axis(kEixoMouseY)};
    const FixedButton* botao = BotaoPulo();
    jumpInput_ = (controls && controls->held(kBotaoJump)) || (botao && botao->Pressed);
}

FixedButton* PlayerInput::BotaoPulo() {
    // Searched again on each call while the reference is empty, since the HUD may appear later;
    // once found, it is reused.
    if (!botaoPulo_)
        if (const GameController* game = GameController::instance(); game && game->playerComponentes.bntJump)
            botaoPulo_ = game->playerComponentes.bntJump->getComponent<FixedButton>();
    return botaoPulo_.get();
}

}  // namespace game::MirtaCharacter
