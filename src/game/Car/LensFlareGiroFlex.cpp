#include "game/Car/LensFlareGiroFlex.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/World.h"

namespace game {

namespace {

// Closer than this the brightness would grow without bound; the flare keeps its last value.
constexpr float kDistanciaMinima = 1e-3f;

}  // namespace

void LensFlareGiroFlex::update() {
    if (interval <= 0 || world().clock().frameCount() % interval != 0) return;
    vehicle::VehicleCamera* ativa = world().scenes().findObjectOfType<vehicle::VehicleCamera>();
    if (ativa && (!mainCamera || mainCamera->gameObject().name() != ativa->gameObject().name())) mainCamera = ativa;
    if (!mainCamera) return;
    const float d = engine::Vector3::distance(transform().position(), mainCamera->transform().position());
    if (d < kDistanciaMinima) return;
    finalFlareBrightness = (4 / d) * flareBrightness * 0.99f / 3;
    for (auto* flare : {lensFlare1.get(), lensFlare2.get()})
        if (flare) flare->brightness = finalFlareBrightness;
}

}  // namespace game
