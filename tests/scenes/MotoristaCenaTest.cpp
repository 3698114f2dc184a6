// The driving screen's buttons as a driver taps them: the empty-tank panel's
// rewarded interstitial fills the tank and takes the panel away; at the pumps the
// car's enter button opens the pump panel, with no banner over it until the car
// drives off, and the panel's quick refill leaves 62 litres; the house gate and
// the dirt buttons reach the gate and the own car.

#include <gtest/gtest.h>

#include <string>

#include "engine/AnimationEvents.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/GameController.h"
#include "platform/ScriptedAdsPrimary.h"
#include "support/NaTela.h"
#include "support/SalaOnline.h"
#include "vehicle/VehicleController.h"

namespace {

using game::GameController;
using garagem_test::SalaOnline;
using garagem_test::TelefoneConteudo;
using garagem_test::BotaoNaTela;
using garagem_test::TocarNaTela;

// Larger than the quick refill, so that a full tank and 62 litres differ.
constexpr float kCapacidade = 80;

// One player in the map, at the wheel of the own car.
class Motorista : public ::testing::Test {
protected:
    Motorista() : t(sala.entrar({"jogador1"})) {
        engine::World::Scope scope(t.mundo());
        hud = GameController::instance();
        carro = sala.carroProprio(t);
        anuncios = dynamic_cast<platform::ScriptedAdsPrimary*>(t.mundo().service<platform::AdsPrimary>());
    }

    void SetUp() override {
        ASSERT_TRUE(hud && carro && anuncios);
        {
            engine::World::Scope scope(t.mundo());
            game::PersonagemController* personagem = sala.personagemProprio(t);
            personagem->transform().setPosition(carro->player.posPlayerMotoristaFora->transform().position());
        }
        sala.frames(3);
        ASSERT_TRUE(TocarNaTela(t.mundo(), "BntEntrarCarro"));
        clipe("AbrirPortaL");
        clipe("SETENTER");
        for (int f = 0; f < 600 && hud->entrando; ++f) sala.frames();
        clipe("Entrar");
        clipe("FecharPortaL");
        ASSERT_TRUE(hud->dentroCarro);
        tanque().fuelTankCapacity = kCapacidade;
    }

    // What the character's animation clip says at that point of it.
    void clipe(const char* evento) {
        engine::World::Scope scope(t.mundo());
        // The test plays the clip: the character's own stays still.
        if (auto* a = sala.personagemProprio(t)->personagem.playerAnimator.get()) a->clips.clear();
        engine::fireAnimationEvent(sala.personagemProprio(t)->gameObject(), evento);
        sala.frames(2);
    }
    vehicle::VehicleController& tanque() { return *carro->carro.controladorVeiculo; }
    bool shown(const char* nome) {
        engine::GameObject* o = sala.objetoDoMapa(t, nome);
        return o && o->activeInHierarchy();
    }

    SalaOnline sala;
    TelefoneConteudo& t;
    GameController* hud = nullptr;
    game::Carro* carro = nullptr;
    platform::ScriptedAdsPrimary* anuncios = nullptr;
};

TEST_F(Motorista, TheEmptyTankPanelsRewardedInterstitialFillsTheTankAndTakesThePanelAway) {
    tanque().fuelInput = 0;
    {
        // The gauge's refresh, as the housekeeping runs it.
        engine::World::Scope scope(t.mundo());
        hud->AtualizarGasolinaCarroUI();
    }
    ASSERT_TRUE(hud->painelGasolinaADS->activeInHierarchy());
    ASSERT_TRUE(TocarNaTela(t.mundo(), "BntAbastecerPorIntersticial"));
    EXPECT_EQ(anuncios->count("reward rewarded interstitial"), 1u);
    EXPECT_EQ(tanque().fuelInput, kCapacidade);
    EXPECT_EQ(hud->gasolinaUI->fillAmount, 1);
    EXPECT_FALSE(hud->painelGasolinaADS->activeSelf()) << "the empty-tank panel stays over a full tank";
}

TEST_F(Motorista, AtThePumpsTheEnterButtonOpensThePumpPanelWhoseQuickRefillLeaves62Litres) {
    tanque().fuelInput = 3;
    const engine::Vector3 fora = carro->transform().position();
    auto levar = [&](engine::Vector3 onde) {
        {
            engine::World::Scope scope(t.mundo());
            carro->transform().setPosition(onde);
        }
        sala.frames(3);
    };
    levar(sala.objetoDoMapa(t, "ZonaPosto")->transform().position());
    ASSERT_FALSE(shown("PainelPosto"));
    ASSERT_TRUE(TocarNaTela(t.mundo(), "PostoEntrar"));
    EXPECT_TRUE(shown("PainelPosto"));
    ASSERT_TRUE(anuncios->bannerLoaded());
    EXPECT_FALSE(anuncios->bannerVisible());

    ASSERT_TRUE(TocarNaTela(t.mundo(), "BntAbastecer"));
    EXPECT_EQ(tanque().fuelInput, 62);

    ASSERT_TRUE(TocarNaTela(t.mundo(), "BntSairPosto"));
    EXPECT_FALSE(shown("PainelPosto"));
    EXPECT_FALSE(anuncios->bannerVisible()) << "a banner while the car still stands at the station";
    levar(fora);
    EXPECT_TRUE(anuncios->bannerVisible());
    EXPECT_FALSE(BotaoNaTela(t.mundo(), "PostoEntrar"));
}

TEST_F(Motorista, TheHouseGateAndDirtButtonsReachTheGateAndTheOwnCar) {
    const engine::Animator& portao = *hud->animatorPortao;
    ASSERT_TRUE(TocarNaTela(t.mundo(), "BntPortaoCasa"));
    EXPECT_EQ(portao.triggerCount(GameController::kTriggerPortao), 1);

    const float limpo = carro->carro.valorsujeira;
    ASSERT_TRUE(TocarNaTela(t.mundo(), "BntSujarCarro"));
    sala.frames(2);
    EXPECT_GT(carro->carro.valorsujeira, limpo);
}

}  // namespace
