// The tow truck going while it carries another player's car, with that car's driver
// at the wheel: destroyed by its owner, or its owner leaving, dropping its link or
// being removed, with the room's messages reaching a phone together or frames
// apart. The carried car stays, let go where it stands, its driver still in it, on
// every phone and for a later joiner. Getting in or out of a held car keeps it held.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "scenes/GameControllerCena.h"
#include "support/TelefoneConteudo.h"
#include "vehicle/VehicleController.h"

namespace {

using engine::Vector3;
using game::Carro;
using game::PersonagemController;
using garagem_test::SalaConteudo;
using garagem_test::TelefoneConteudo;

constexpr int kSedanzinho = 0;
constexpr int kGuincho = 200;
constexpr int kLeticia = 1;
constexpr int kFramesRampa = 9 * 60;

// Phone 0 (the master) drives a car with its character at the wheel; phone 1 drives
// the tow truck; phone 2 only watches, over a link that takes in one message a
// frame when the case asks for it.
struct Desmontagem : ::testing::Test {
    SalaConteudo sala{2};
    Carro* carro = nullptr;
    Carro* guincho = nullptr;
    PersonagemController* motorista = nullptr;
    TelefoneConteudo* observador = nullptr;

    void montar(bool observadorLento) {
        TelefoneConteudo& t0 = sala.telefone(0);
        motorista = &sala.criarPersonagem(t0, kLeticia);
        carro = &sala.criarCarro(t0, kSedanzinho);
        scenes::CriarGameController(t0.mundo());
        guincho = &sala.criarCarro(sala.telefone(1), kGuincho);
        como(1, [&] { guincho->transform().setPosition({30, 0, 0}); });
        sala.frames(10);
        como(0, [&] { motorista->SetAndRemoveParentCarro(false); });
        sala.frames(5);
        observador = &sala.entrar(observadorLento);
        sala.frames(observadorLento ? 400 : 10);
        carregar();
    }

    template <class F>
    void como(std::size_t i, F f) {
        engine::World::Scope scope(sala.telefone(i).mundo());
        f();
    }
    void usarReboque() {
        como(1, [&] { guincho->UsarReboque(); });
        sala.frames(kFramesRampa);
    }
    // Down goes the ramp, phone 0 drives onto the bed, up goes the ramp with it.
    void carregar() {
        usarReboque();
        const engine::Collider& area = *guincho->caminhao.areaReboque;
        const Vector3 cama = area.transform().transformPoint(area.center);
        como(0, [&] { carro->transform().setPosition(cama); });
        sala.frames(60);
        ASSERT_EQ(guincho->caminhao.idNetworkViewCarro, carro->netView->viewId()) << "the bed trigger saw it come on";
        usarReboque();
        for (TelefoneConteudo* t : {&sala.telefone(0), &sala.telefone(1), observador})
            ASSERT_TRUE(copia<Carro>(*t)->emCimaReboque) << t->mundo().name();
    }
    template <class T>
    T* copia(TelefoneConteudo& t) {
        if constexpr (std::is_same_v<T, Carro>)
            return sala.copia<Carro>(t, carro->netView->viewId());
        else
            return sala.copia<PersonagemController>(t, motorista->viewId());
    }
    // The carried car where it stood, free, driveable, with its driver in it.
    void solto(TelefoneConteudo& t) {
        SCOPED_TRACE(t.mundo().name());
        Carro* c = copia<Carro>(t);
        ASSERT_NE(c, nullptr) << "the carried car went with the truck";
        EXPECT_EQ(c->transform().parent(), nullptr);
        EXPECT_FALSE(c->emCimaReboque);
        EXPECT_FALSE(c->carro.rigidCarro->isKinematic);
        EXPECT_TRUE(c->carro.controladorVeiculo->enabled());
        PersonagemController* p = copia<PersonagemController>(t);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->gameObject().getComponentInParent<Carro>(), c) << "the driver was pulled out of its car";
    }
};

struct ComoSeVai {
    const char* nome;
    bool observadorLento;
};

class GuinchoQueSeVai : public Desmontagem, public ::testing::WithParamInterface<ComoSeVai> {};

TEST_P(GuinchoQueSeVai, LetsTheCarriedCarGoWithItsDriverInIt) {
    montar(GetParam().observadorLento);
    const std::string como_ = GetParam().nome;
    const std::int32_t dono = sala.telefone(1).rede().localActor();
    if (como_.starts_with("destroyed")) {
        como(1, [&] { sala.telefone(1).rede().destroy(guincho->gameObject()); });
    } else if (como_.starts_with("leaves")) {
        sala.telefone(1).rede().leaveRoom(false);
    } else if (como_.starts_with("drops")) {
        sala.cair(1);
    } else {
        sala.telefone(0).rede().setCloseConnectionAllowed(true);
        ASSERT_TRUE(sala.telefone(0).rede().closeConnection(dono));
    }
    sala.frames(30);
    solto(sala.telefone(0));
    solto(*observador);
    if (como_.starts_with("destroyed")) solto(sala.telefone(1));
    EXPECT_EQ(sala.telefone(0).mundo().singleton<Carro>().get(), carro) << "its owner still drives it";
    TelefoneConteudo& tarde = sala.entrar();
    sala.frames(kFramesRampa);
    solto(tarde);
}

INSTANTIATE_TEST_SUITE_P(Desmontagem, GuinchoQueSeVai,
                         ::testing::Values(ComoSeVai{"destroyed", false}, ComoSeVai{"destroyedSlowly", true},
                                           ComoSeVai{"leaves", false}, ComoSeVai{"leavesSlowly", true},
                                           ComoSeVai{"drops", false}, ComoSeVai{"dropsSlowly", true},
                                           ComoSeVai{"isRemoved", false}, ComoSeVai{"isRemovedSlowly", true}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The carried car's driver gets out and in again, and the truck's driver, its ramp
// down, too: the truck holds both as they were.
TEST_F(Desmontagem, GettingInOrOutOfAHeldCarLeavesItHeld) {
    montar(false);
    auto entrarESair = [&](std::size_t i, Carro& c) {
        como(i, [&] { c.AtivarDesativarIsKinematick(false, c.netView->viewId()); });
        sala.frames(3);
        como(i, [&] { c.AtivarDesativarIsKinematick(true, c.netView->viewId()); });
        sala.frames(3);
    };
    entrarESair(0, *carro);
    for (TelefoneConteudo* t : {&sala.telefone(0), &sala.telefone(1), observador}) {
        const Carro& c = *copia<Carro>(*t);
        EXPECT_TRUE(c.emCimaReboque) << t->mundo().name();
        EXPECT_TRUE(c.carro.rigidCarro->isKinematic) << "still frozen on the bed, " << t->mundo().name();
    }
    usarReboque();
    entrarESair(1, *guincho);
    for (TelefoneConteudo* t : {&sala.telefone(0), &sala.telefone(1), observador})
        EXPECT_TRUE(sala.copia<Carro>(*t, guincho->netView->viewId())->carro.rigidCarro->isKinematic)
            << "the truck with its ramp down stays put, " << t->mundo().name();
}

}  // namespace
