/*
 * Turns the saved car choice into a scene path, under either the truck or the car folder, and
 * instantiates it once at the spawn point's position and heading. Without a save controller or a
 * spawn point nothing is made.
 */
#include "game/Menu/SpawnController.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Menu/EscolhasSalvas.h"
#include "game/Persistence/SaveController.h"

namespace game {

void SpawnController::start() {
    SaveController* save = SaveController::Instance();
    if (!save || !SpawnPoint) return;
    index_ = LerCarroEscolhido(*save, nomeCarros, nomeCaminhao);
    // Both name lookups below are unchecked, so an index without a name has to be turned away
    // first.
    if (!CarroExiste(index_, nomeCarros, nomeCaminhao)) return;
    const std::string caminho = index_ == kIdGuincho ? "Caminhao/" + nomeCaminhao.front()
                                                     : "Carros/" + nomeCarros[static_cast<std::size_t>(index_)];
    posicao = SpawnPoint->transform().position();
    // Only the turn about the vertical axis is kept; the rotation is not renormalised.
    rotacao = SpawnPoint->transform().rotation();
    rotacao.x = 0;
    rotacao.z = 0;
    world().scenes().instantiate(caminho, posicao, rotacao);
}

}  // namespace game
