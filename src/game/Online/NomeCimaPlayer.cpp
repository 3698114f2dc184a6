#include "game/Online/NomeCimaPlayer.h"

#include <algorithm>

#include "engine/Rotations.h"
#include "engine/World.h"
#include "game/Online/NomeColorido.h"
#include "net/NetworkClient.h"

namespace game {

namespace {

// Nearer than this the direction to the camera is noise.
constexpr float kDistanciaMinima = 1e-4f;

}  // namespace

engine::Camera* NomeCimaPlayer::CameraPrincipal(engine::World& world) {
    for (engine::Camera* camera : world.scenes().findObjectsOfType<engine::Camera>())
        if (camera->enabled() && camera->gameObject().compareTag(kTagCameraPrincipal)) return camera;
    return nullptr;
}

void NomeCimaPlayer::start() {
    if (!netView) return;
    const auto* cliente = world().service<net::NetworkClient>();
    if (const net::CurrentRoom* sala = cliente ? cliente->room() : nullptr) {
        const auto& players = sala->players;
        auto dono = std::find_if(players.begin(), players.end(),
                                 [&](const net::PlayerInfo& p) { return p.actor == netView->ownerActor(); });
        // Another phone chose this text: it shows coloured only in the nickname's own form.
        if (dono != players.end() && namePlayer) namePlayer->text = NomeColorido::ParaMostrar(dono->nickname);
    }
    if (player && netView->isMine()) gameObject().setActive(false);
}

void NomeCimaPlayer::update() {
    if (interval <= 0 || world().clock().frameCount() % interval != 0 || !canvasNome) return;
    // Looked up again only once the camera in use is switched off.
    if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = CameraPrincipal(world());
    if (!camera_) return;
    engine::Transform& canvas = canvasNome->transform();
    const engine::Vector3 paraCamera = camera_->transform().position() - canvas.position();
    if (paraCamera.magnitude() < kDistanciaMinima) return;
    canvas.setRotation(engine::lookRotation(paraCamera));
}

}  // namespace game
