// The character on its template in a room: the owner walks it on the touch
// controls over the ground, every other phone's copy only follows its sync.

#include <gtest/gtest.h>

#include "engine/TouchControls.h"
#include "engine/World.h"
#include "game/Character/MirtaCharacter.h"
#include "game/Character/MirtaPlayerInput.h"
#include "game/Character/PersonagemController.h"
#include "support/TelefoneConteudo.h"

namespace {

using game::PersonagemController;
using garagem_test::SalaConteudo;

constexpr int kLeticia = 1;

TEST(PersonagemAPe, TheOwnerWalksOnTheStickAndTheCopyFollowsWithoutMovingItself) {
    SalaConteudo sala(2);
    PersonagemController& dono = sala.criarPersonagem(sala.telefone(0), kLeticia);
    sala.frames(5);
    PersonagemController* copia = sala.copia<PersonagemController>(sala.telefone(1), dono.viewId());
    ASSERT_NE(copia, nullptr);
    ASSERT_TRUE(dono.personagem.playerCharacter);

    // Both phones push their stick forward: only the owner's counts for this character.
    for (std::size_t t : {0u, 1u})
        sala.telefone(t).mundo().service<engine::TouchControls>()->setAxis(game::MirtaCharacter::kEixoVertical, 1);
    sala.frames(60);
    for (std::size_t t : {0u, 1u})
        sala.telefone(t).mundo().service<engine::TouchControls>()->setAxis(game::MirtaCharacter::kEixoVertical, 0);
    sala.frames(40);

    const engine::Vector3 aqui = dono.transform().position();
    EXPECT_GT(aqui.z, 5) << "a second at up to 8 m/s";
    EXPECT_FLOAT_EQ(aqui.y, 0) << "it stands on the ground";
    EXPECT_LT(engine::Vector3::distance(copia->transform().position(), aqui), 1e-3f);

    // Standing still, the copy stays where its owner is, though its phone has no ground.
    sala.frames(60);
    EXPECT_LT(engine::Vector3::distance(copia->transform().position(), dono.transform().position()), 1e-3f);
}

}  // namespace
