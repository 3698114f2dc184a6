// The attach and detach buttons: only the own car's fitted hitch at the trailer can
// hook it up, and the chase camera moves back while it is towed.

#include <gtest/gtest.h>

#include "engine/Physics.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "support/Telefone.h"
#include "CarretinhaFixture.h"

namespace {

using engine::Vector3;
using garagem_test::Botoes;
using garagem_test::Carretinha;
using garagem_test::CriarBotoes;
using garagem_test::CriarCarretinha;
using garagem_test::Telefone;

// The sedan has a hitch that can be fitted or left off, so the same model serves the cases that
// attach and one of those that do not.
constexpr int kSedan = 3;
constexpr int kGuincho = 200;            // a model without a hitch
const Vector3 kEngate{0, 0.45f, -2.4f};  // where the sedan's hitch sits on it

TEST(EngatarCarretaSom, OnlyTheOwnCarsFittedHitchAtTheTrailerHooksItUp) {
    // Each refused case breaks one condition: whose hitch is in the trigger, whether the own hitch
    // is fitted, and whether the model has one at all.
    struct Caso {
        const char* nome;
        int modelo;
        bool engateInstalado;
        Vector3 carro;       // where the own car stands
        bool engateDeOutro;  // another car's hitch is in the trailer's trigger
        bool engata;
    } casos[] = {
        {"own fitted hitch at the trailer", kSedan, true, {}, false, true},
        {"another car's hitch, the own car far away", kSedan, true, {50, 0, 0}, true, false},
        {"own hitch not fitted", kSedan, false, {}, false, false},
        {"own car without a hitch", kGuincho, false, {}, false, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Telefone telefone;
        game::Carro& carro = telefone.criarCarroMenu(caso.modelo);
        telefone.frames(2);
        Botoes b = CriarBotoes(telefone.mundo());
        // Declared outside the block because it is used to the end of the case, but filled inside
        // it, where the world is current.
        Carretinha t;
        {
            engine::World::Scope scope(telefone.mundo());
            carro.EngateCarro(caso.engateInstalado ? 1 : 0);
            carro.transform().setPosition(caso.carro);
            // With the car at the origin its hitch falls exactly here. With the car at x = 50 the
            // hitch is 50 units away, and only the other car's can touch the trigger.
            t = CriarCarretinha(telefone.mundo(), {.posicao = kEngate});
            if (caso.engateDeOutro) {
                engine::GameObject& outro = telefone.mundo().scenes().create("EngateDeOutro");
                // The stand-alone hitch has the tag, the trigger and the place of a real one, so
                // nothing but its owner can be the reason to refuse it.
                outro.setTag("EngateCarro");
                outro.transform().setPosition(kEngate);
                auto& col = outro.addComponent<engine::Collider>();
                col.isTrigger = true;
                col.size = {0.2f, 0.2f, 0.2f};
            }
        }
        // The trigger contact and the attach button need frames to follow the new positions.
        telefone.frames(3);
        engine::World::Scope scope(telefone.mundo());
        EXPECT_EQ(b.e->btnEngatar->activeSelf(), caso.engata) << "the attach button";
        const Vector3 antes = t.raiz->transform().position();
        // Set by hand so that both outcomes can be read: 11 after attaching, and still 6 when the
        // press was refused.
        b.camera->distance = 6;

        // Called even in the cases where the button is hidden, so the handler has to refuse by
        // itself and not rely on the button's state.
        b.e->EngatarCarretinha();
        telefone.frames(2);
        EXPECT_EQ(t.c->attached, caso.engata);
        EXPECT_EQ(t.c->carController.get(), caso.engata ? carro.carro.controladorVeiculo.get() : nullptr);
        EXPECT_EQ(b.e->bntDesengatar->activeSelf(), caso.engata);
        EXPECT_FLOAT_EQ(b.camera->distance, caso.engata ? 11.0f : 6.0f);
        if (!caso.engata) {
            // Compared exactly: a refused press may not even begin the snap.
            EXPECT_EQ(t.raiz->transform().position(), antes) << "left where it stands";
        }
    }
}

TEST(EngatarCarretaSom, TheCameraStandsFurtherBackWhileATrailerIsTowed) {
    Telefone telefone;
    game::Carro& carro = telefone.criarCarroMenu(kSedan);
    telefone.frames(2);
    // The 7 is the camera's distance without a trailer. It has to come back after detaching, so
    // towing must not overwrite it.
    Botoes b = CriarBotoes(telefone.mundo(), 7);
    Carretinha t;
    {
        engine::World::Scope scope(telefone.mundo());
        carro.EngateCarro(1);
        t = CriarCarretinha(telefone.mundo(), {.posicao = kEngate});
    }
    telefone.frames(3);
    engine::World::Scope scope(telefone.mundo());
    struct Passo {
        const char* nome;
        // The steps run in order on one scene, each starting from the hitch state the previous one
        // left, so they cannot be rearranged.
        void (game::EngatarCarretaSom::*acao)();
        float distancia;
    } passos[] = {{"checked while free", &game::EngatarCarretaSom::VerificarCarretinha, 7},
                  {"attached", &game::EngatarCarretaSom::EngatarCarretinha, 11},
                  {"checked while towing", &game::EngatarCarretaSom::VerificarCarretinha, 11},
                  {"detached", &game::EngatarCarretaSom::DesengatarCarretinha, 7},
                  {"checked once detached", &game::EngatarCarretaSom::VerificarCarretinha, 7}};
    for (const Passo& p : passos) {
        // No step expects -1, so each call has to set the distance itself. A value left over from
        // the step before cannot pass.
        b.camera->distance = -1;
        (b.e->*p.acao)();
        telefone.frames(1);
        EXPECT_FLOAT_EQ(b.camera->distance, p.distancia) << p.nome;
    }
    // After the last step the button is hidden and the joint is empty, so the camera was not the
    // only thing put back.
    EXPECT_FALSE(b.e->bntDesengatar->activeSelf());
    EXPECT_EQ(t.junta->connectedBody(), nullptr);
}

}  // namespace
