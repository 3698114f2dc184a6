// The small sound components placed in scenes: the air-suspension hiss, the
// sound anchor that follows the player's car, and a box's delayed collider.

#include <gtest/gtest.h>

#include "CatalogoCaixas.h"
#include "support/Sala.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "game/Car/ComponenteSom.h"
#include "game/Car/StartSom.h"
#include "game/Car/SuspensaoAr.h"

namespace {

using game::Carro;
using garagem_test::TelefoneCaixas;

// The volume is still zero at about 0.65 seconds and has reached kVolume by 0.75, so the quiet
// period ends between the two. After that each slider call counts as one play, even for a small
// step such as 0.3 to 0.35.
TEST(SonsDaCena, TheAirSuspensionStaysSilentWhileTheSlidersSettleThenHissesOnEachMove) {
    TelefoneCaixas t;
    engine::GameObject& objeto = t.telefone.mundo().scenes().create("SuspensaoAr");
    auto& audio = objeto.addComponent<engine::AudioSource>();
    // The source is assigned before the first frame, so the component has it when it starts.
    objeto.addComponent<game::SuspensaoAr>().audiSource = audio;
    t.telefone.frames();
    EXPECT_FLOAT_EQ(audio.volume, 0);
    t.telefone.segundos(0.65);
    EXPECT_FLOAT_EQ(audio.volume, 0);
    t.telefone.segundos(0.1);
    EXPECT_FLOAT_EQ(audio.volume, game::SuspensaoAr::kVolume);
    objeto.getComponent<game::SuspensaoAr>()->TocarSomSuspensao(0.3f);
    objeto.getComponent<game::SuspensaoAr>()->TocarSomSuspensao(0.35f);
    EXPECT_EQ(audio.playCount(), 2);
}

TEST(SonsDaCena, ASoundAnchorMovesUnderThePlayersCarAtItsOrigin) {
    TelefoneCaixas t;
    Carro& carro = t.carroMenu();
    carro.gameObject().transform().setPosition({10, 0, 5});
    engine::GameObject& ancora = t.telefone.mundo().scenes().create("Som");
    // Starts away from the car so that a kept offset would show: with a local position of zero the
    // anchor must land on the car's own (10, 0, 5).
    ancora.transform().setPosition({-3, 2, 1});
    ancora.addComponent<game::StartSom>();
    t.telefone.frames();
    EXPECT_EQ(ancora.transform().parent(), &carro.gameObject().transform());
    EXPECT_EQ(ancora.transform().localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(ancora.transform().position(), (engine::Vector3{10, 0, 5}));
}

TEST(SonsDaCena, AnInstalledBoxsColliderComesOnFiveSecondsAfterItAppears) {
    TelefoneCaixas t;
    Carro& carro = t.carroMenu();
    carro.MudarSomPortaMala(1);
    const game::ComponenteSom& som = *carro.sonsCarro.caixaSomObj->getComponent<game::ComponenteSom>();
    ASSERT_TRUE(som.colisorSom);
    // The two waits bracket the delay: 4.9 seconds is just before the five, and 0.2 more makes
    // 5.1, just after.
    t.telefone.segundos(4.9);
    EXPECT_FALSE(som.colisorSom->activeSelf());
    t.telefone.segundos(0.2);
    EXPECT_TRUE(som.colisorSom->activeSelf());
}

}  // namespace
