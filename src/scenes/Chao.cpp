/*
 * Makes the ground as a tagged box collider, either under a given parent or, if no tagged ground
 * is found, on its own.
 */
#include "scenes/Chao.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/World.h"

namespace scenes {

namespace {

constexpr const char* kNomeChao = "Chao";
constexpr float kLadoChao = 4000;
constexpr float kEspessuraChao = 1;

void Laje(engine::GameObject& chao) {
    chao.setTag(kNomeChao);
    // Sinking the box by half its thickness, 0.5 here, puts its top face at the parent's height 0.
    chao.transform().setLocalPosition({0, -kEspessuraChao / 2, 0});
    chao.addComponent<engine::Collider>().size = {kLadoChao, kEspessuraChao, kLadoChao};
}

}  // namespace

engine::GameObject& ConstruirChao(engine::GameObject& pai) {
    engine::GameObject& chao = pai.world().scenes().create(kNomeChao, &pai);
    Laje(chao);
    return chao;
}

void GarantirChao(engine::World& mundo) {
    engine::World::Scope scope(mundo);
    // Laje sets this tag, so repeated calls add nothing.
    if (mundo.scenes().findWithTag(kNomeChao)) return;
    Laje(mundo.scenes().create(kNomeChao));
}

}  // namespace scenes
