// Jumping on foot in the map, from the walking HUD's jump button or the touch
// controls' "Jump": a car door bars it, a release there still counts, and the
// HUD button hidden under the finger lets go.

#include <gtest/gtest.h>

#include <functional>

#include "engine/Physics.h"
#include "engine/TouchControls.h"
#include "game/Car/Carro.h"
#include "game/Character/MirtaCharacter.h"
#include "game/Game/GameController.h"
#include "game/World/FixedButton.h"
#include "support/SalaOnline.h"

namespace {

using engine::Vector3;
using game::MirtaCharacter::Character;
using garagem_test::SalaOnline;

// One phone in the map on foot beside its own car, whose driver's door trigger
// reaches higher than a jump.
struct Pe {
    Pe() : telefone(sala.entrar({"jogador1"})), escopo(telefone.mundo()) {
        gc = game::GameController::instance();
        andar = gc->playerComponentes.playerCharacter.get();
        game::Carro& carro = *sala.carroProprio(telefone);
        porta = carro.player.posPlayerMotoristaFora.get();
        engine::Collider& gatilho = *porta->getComponent<engine::Collider>();
        gatilho.size.y = 8;
        gatilho.center.y = 4;
        irPara(longeDaPorta());
        sala.segundos(1);
    }
    Vector3 longeDaPorta() const { return porta->transform().position() + Vector3{-3, 0, 0}; }
    // Straight there, keeping the height it has.
    void irPara(Vector3 onde) {
        const float y = andar->transform().position().y;
        andar->transform().setPosition({onde.x, y, onde.z});
    }
    // How often the character takes off in that many seconds.
    int saltos(double segundos) {
        int n = 0;
        for (int f = 0; f < static_cast<int>(segundos * 60); ++f) {
            sala.frames();
            if (andar->_verticalSpeed == andar->MovementSettings.JumpSpeed) ++n;
        }
        return n;
    }

    SalaOnline sala;
    garagem_test::TelefoneConteudo& telefone;
    engine::World::Scope escopo;
    game::GameController* gc = nullptr;
    Character* andar = nullptr;
    engine::GameObject* porta = nullptr;
};

struct Botao {
    const char* nome;
    std::function<void(Pe&, bool)> segurar;
};

void PeloHud(Pe& pe, bool segura) {
    auto* botao = pe.gc->playerComponentes.bntJump->getComponent<game::FixedButton>();
    ASSERT_NE(botao, nullptr) << "the walking HUD's jump button is held, not tapped";
    if (segura)
        botao->OnPointerDown();
    else
        botao->OnPointerUp();
}

void PelosControles(Pe& pe, bool segura) {
    auto& controles = *pe.telefone.mundo().service<engine::TouchControls>();
    if (segura)
        controles.press("Jump");
    else
        controles.release("Jump");
}

const Botao kBotoes[] = {{"HUD button", PeloHud}, {"touch controls", PelosControles}};

TEST(PuloNaPorta, AJumpReleasedAtACarDoorIsNotTakenAgainAndAJumpAwayFromItStillWorks) {
    for (const Botao& b : kBotoes) {
        SCOPED_TRACE(b.nome);
        Pe pe;
        ASSERT_TRUE(pe.andar->IsGrounded());
        b.segurar(pe, true);
        EXPECT_EQ(pe.saltos(0.1), 1);
        // Still rising, into the door's trigger: jumping is barred there.
        pe.irPara(pe.porta->transform().position());
        pe.sala.frames(3);
        ASSERT_FALSE(pe.andar->podePular);
        b.segurar(pe, false);
        EXPECT_EQ(pe.saltos(4), 0);
        EXPECT_TRUE(pe.andar->IsGrounded());

        pe.irPara(pe.longeDaPorta());
        pe.sala.frames(3);
        ASSERT_TRUE(pe.andar->podePular);
        b.segurar(pe, true);
        EXPECT_EQ(pe.saltos(0.1), 1);
        b.segurar(pe, false);
        EXPECT_EQ(pe.saltos(3), 0);
        EXPECT_TRUE(pe.andar->IsGrounded());
    }
}

TEST(PuloNaPorta, TheHudJumpButtonHiddenUnderTheFingerLetsGo) {
    Pe pe;
    PeloHud(pe, true);
    EXPECT_EQ(pe.saltos(0.1), 1);
    pe.irPara(pe.porta->transform().position());
    pe.sala.frames(3);
    ASSERT_FALSE(pe.gc->playerComponentes.bntJump->activeSelf());
    // The finger lifts over a button that is no longer there: nobody hears it.
    pe.sala.segundos(1);
    pe.irPara(pe.longeDaPorta());
    pe.sala.frames(3);
    ASSERT_TRUE(pe.gc->playerComponentes.bntJump->activeSelf());
    EXPECT_EQ(pe.saltos(3), 0);
}

}  // namespace
