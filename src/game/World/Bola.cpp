#include "game/World/Bola.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Tags.h"

namespace game {

void Bola::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& quem = other.gameObject();
    if (!rb || !(quem.compareTag(tags::kPlayer) || quem.compareTag(tags::kPlayerOther))) return;
    const engine::Vector3 frente = quem.transform().rotation().rotate({0, 0, 1});
    // A force over one physics step: the ball's speed changes by F / m · dt.
    const float massa = rb->mass > 0 ? rb->mass : 1;
    rb->velocity = rb->velocity + frente * (forca / massa * world().clock().fixedDeltaTime());
}

}  // namespace game
