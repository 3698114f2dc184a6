// The tow truck on every phone of a room: the ramp going down and up, a car taken
// onto the bed, carried and let go, a phone joining during a carry, ramp calls that
// name a car that is not on the bed, and players who leave while a car is carried.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "game/Car/Carro.h"
#include "game/Car/CarroReplicacao.h"
#include "support/Sala.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleNetSync.h"

namespace {

using engine::Vector3;
using game::Carro;
using garagem_test::Sala;
using garagem_test::Telefone;

constexpr int kGuincho = 200;
constexpr int kSedan = 3;
const Vector3 kOndeEstaOGuincho{20, 0, 0};
// Where a car stands on the truck's bed, the truck standing at kOndeEstaOGuincho.
const Vector3 kNaCacamba{20, 0, -2.5f};
// Well clear of the bed's trigger: a car put here counts as gone from the truck.
const Vector3 kLonge{-30, 0, 10};

float Distancia(Vector3 a, Vector3 b) { return Vector3::distance(a, b); }

// Phone 0 drives the tow truck; each other phone has a car of its own.
struct Reboque : ::testing::Test {
    // The car of phone i is carros[i - 1]. A few frames let the copies appear on the other phones
    // before anything is moved. The cars are then lined up 6 apart, and the last second lets those
    // positions reach the copies.
    explicit Reboque(int telefones = 2) : sala(telefones) {
        guincho = &sala.criarCarro(sala.telefone(0), kGuincho);
        for (std::size_t i = 1; i < sala.tamanho(); ++i) carros.push_back(&sala.criarCarro(sala.telefone(i), kSedan));
        sala.frames(3);
        colocar(*guincho, kOndeEstaOGuincho);
        for (std::size_t i = 0; i < carros.size(); ++i) colocar(*carros[i], kLonge + Vector3{6.0f * i, 0, 0});
        sala.segundos(1);
    }

    // The owner moves the car there; the copies follow its stream.
    void colocar(Carro& c, Vector3 onde) {
        // The change is made in the owner's world, so that world has to be the current one,
        // whichever phone's scope the test had open.
        engine::World::Scope scope(dono(c).mundo());
        c.transform().setPosition(onde);
    }
    // Finds the phone whose actor number owns the car's view. If no phone in the room matches,
    // phone 0 is the answer.
    Telefone& dono(const Carro& c) {
        for (std::size_t i = 0; i < sala.tamanho(); ++i)
            if (sala.telefone(i).rede().localActor() == c.netView->ownerActor()) return sala.telefone(i);
        return sala.telefone(0);
    }
    // The result is dereferenced without a check, so the car must still exist on that phone. Its
    // fields may differ from phone to phone, which is what most tests here compare.
    Carro& em(std::size_t telefone, const Carro& c) { return *sala.copia(sala.telefone(telefone), c); }
    // The ramp button pressed by the truck's driver.
    void usarReboque() {
        // The call has no direction: it lowers a raised ramp and raises a lowered one. Tests have
        // to keep count of the presses.
        engine::World::Scope scope(sala.telefone(0).mundo());
        guincho->UsarReboque();
    }
    void baixarRampaVazia() {
        usarReboque();
        // The truck locks, and a carried car is let go, 8.5 s after the press, so 9 s leaves the
        // ramp finished.
        sala.segundos(9);
    }
    // The car is driven onto the lowered ramp, and the ramp goes up with it.
    void carregar(Carro& c) {
        baixarRampaVazia();
        colocar(c, kNaCacamba);
        // One second for the move to reach phone 0 and for the bed's trigger there to note the
        // car. The ramp call names that car, so pressing earlier would raise an empty bed.
        sala.segundos(1);
        // An ASSERT in a helper returns from the helper only; the calling test is marked as failed
        // but goes on.
        ASSERT_EQ(guincho->caminhao.idNetworkViewCarro, c.netView->viewId()) << "the bed trigger saw it come on";
        usarReboque();
        sala.segundos(9);
    }
    bool naCacambaDe(std::size_t telefone, const Carro& c) {
        // Both the car and the truck are taken from the same phone, since each phone has its own
        // objects and a parent from another world could never match.
        const Carro& g = em(telefone, *guincho);
        return em(telefone, c).transform().parent() == &g.caminhao.tetoSolar->transform();
    }

    // The room is declared first, so it is built before the constructor asks it for cars. The
    // pointers below only borrow cars that live in the phones' worlds.
    Sala sala;
    Carro* guincho = nullptr;
    std::vector<Carro*> carros;
};

TEST_F(Reboque, TheEmptyRampLocksTheTruckOnlyOnceItIsDownAndFreesItOnlyOnceItIsUp) {
    struct Passo {
        const char* oque;
        bool kinematicAntes, kinematicDepois;
        int camadaDepois;
        bool rampaAberta;
    };
    // The second row needs the lowered ramp that the first one leaves behind.
    const Passo passos[] = {{"lowered", false, true, Carro::kCamadaPranchaAberta, true},
                            {"raised", true, false, Carro::kCamadaCarro, false}};
    for (const Passo& p : passos) {
        usarReboque();
        // 8.3 s and then 0.4 s more put the two looks on either side of the 8.5 s mark.
        sala.segundos(8.3);
        for (std::size_t t = 0; t < sala.tamanho(); ++t) {
            const Carro& g = em(t, *guincho);
            // The flag, the animation and the bed's trigger have already switched at 8.3 s, while
            // the body still has its former state: the truck stays free while the ramp goes down
            // and locked while it comes up.
            EXPECT_EQ(g.caminhao.abrirReboque, p.rampaAberta) << p.oque << " on phone " << t;
            EXPECT_EQ(g.carro.animatorCarro->getBool("tetoSolar"), p.rampaAberta) << p.oque << " on phone " << t;
            EXPECT_EQ(g.caminhao.collCarroEmCimaReboque->activeSelf(), p.rampaAberta) << p.oque << " on phone " << t;
            EXPECT_EQ(g.carro.rigidCarro->isKinematic, p.kinematicAntes) << p.oque << ", 8.3 s on, phone " << t;
        }
        sala.segundos(0.4);
        for (std::size_t t = 0; t < sala.tamanho(); ++t) {
            const Carro& g = em(t, *guincho);
            EXPECT_EQ(g.carro.rigidCarro->isKinematic, p.kinematicDepois) << p.oque << ", 8.7 s on, phone " << t;
            EXPECT_EQ(g.caminhao.colisorPrancha->layer(), p.camadaDepois) << p.oque << " on phone " << t;
        }
    }
}

TEST_F(Reboque, ACarDrivenOntoTheBedIsTakenUpRidesWithTheTruckAndDrivesOffWhenLetGo) {
    Carro& carro = *carros[0];
    {
        engine::World::Scope scope(sala.telefone(1).mundo());
        // Switched on beforehand, so that finding it off during the ride proves the carry took
        // control away.
        carro.carro.controladorVeiculo->canControl = true;
    }
    baixarRampaVazia();
    colocar(carro, kNaCacamba);
    sala.segundos(1);
    usarReboque();
    // 0.4 s and then 0.2 s more bracket the moment at 0.5 s when the car becomes a child of the
    // bed.
    sala.segundos(0.4);
    EXPECT_FALSE(naCacambaDe(0, carro)) << "not before 0.5 s";
    sala.segundos(0.2);
    for (std::size_t t = 0; t < sala.tamanho(); ++t) {
        EXPECT_TRUE(naCacambaDe(t, carro)) << "phone " << t;
        EXPECT_LT(Distancia(em(t, carro).transform().position(), kNaCacamba), 0.5f) << "kept its pose, phone " << t;
        EXPECT_FALSE(em(t, carro).carro.rigidCarro->isKinematic) << "not frozen before 2 s, phone " << t;
    }
    EXPECT_FALSE(carro.player.posPlayerMotoristaFora->activeSelf()) << "no getting out on the bed";
    // 2.1 s after the press, just past the 2 s at which the car is frozen.
    sala.segundos(1.5);
    for (std::size_t t = 0; t < sala.tamanho(); ++t) {
        const Carro& c = em(t, carro);
        EXPECT_TRUE(c.carro.rigidCarro->isKinematic) << "phone " << t;
        EXPECT_FALSE(c.carro.rigidCarro->interpolate) << "phone " << t;
        // The carried body is made nearly weightless, turned kinematic, moved to a layer of its
        // own and cut off from its controller. Each of these has a counterpart after the release
        // below.
        EXPECT_FLOAT_EQ(c.carro.rigidCarro->mass, 0.01f) << "phone " << t;
        EXPECT_EQ(c.carro.colisorCarro.front()->gameObject().layer(), Carro::kCamadaNoReboque) << "phone " << t;
        EXPECT_TRUE(c.emCimaReboque) << "phone " << t;
        EXPECT_FALSE(c.carro.controladorVeiculo->enabled()) << "phone " << t;
        EXPECT_FALSE(c.carro.controladorVeiculo->canControl) << "phone " << t;
    }
    // On other phones the car's position now comes from being a child of the bed. A copy that
    // still followed the stream would be moved by both.
    EXPECT_FALSE(em(0, carro).netSyncVeiculo->enabled()) << "a copy stops following the car";
    EXPECT_TRUE(carro.netSyncVeiculo->enabled()) << "its own phone still says where it rides";

    // Brings the raise to 9.1 s, so the ramp is up and the truck is free again before it is moved.
    sala.segundos(7);
    const Vector3 destino{60, 0, 40};
    colocar(*guincho, destino);
    sala.segundos(1);
    // The truck is moved but not turned, so the offset on the bed stays the same: (60, 0, 40) plus
    // (0, 0, -2.5) gives (60, 0, 37.5).
    const Vector3 naCacambaLa = destino + (kNaCacamba - kOndeEstaOGuincho);
    for (std::size_t t = 0; t < sala.tamanho(); ++t)
        EXPECT_LT(Distancia(em(t, carro).transform().position(), naCacambaLa), 0.5f) << "rode along, phone " << t;

    usarReboque();
    // Letting go waits for the ramp to be down: at 8.3 s the car is still a child of the bed, at
    // 8.7 s it is not.
    sala.segundos(8.3);
    EXPECT_TRUE(naCacambaDe(0, carro)) << "still carried until 8.5 s";
    sala.segundos(0.4);
    for (std::size_t t = 0; t < sala.tamanho(); ++t) {
        const Carro& c = em(t, carro);
        EXPECT_EQ(c.transform().parent(), nullptr) << "phone " << t;
        EXPECT_FALSE(c.carro.rigidCarro->isKinematic) << "phone " << t;
        EXPECT_TRUE(c.carro.rigidCarro->interpolate) << "phone " << t;
        EXPECT_FLOAT_EQ(c.carro.rigidCarro->mass, c.carro.massRigid) << "phone " << t;
        // Guards the check above it: had the 0.01 of the ride been stored as the normal mass, the
        // two would be equal and still wrong.
        EXPECT_GT(c.carro.massRigid, 1.0f) << "phone " << t;
        EXPECT_EQ(c.carro.colisorCarro.front()->gameObject().layer(), Carro::kCamadaCarro) << "phone " << t;
        EXPECT_FALSE(c.emCimaReboque) << "phone " << t;
        EXPECT_TRUE(c.carro.controladorVeiculo->enabled()) << "phone " << t;
        EXPECT_TRUE(c.netSyncVeiculo->enabled()) << "phone " << t;
        EXPECT_LT(Distancia(c.transform().position(), naCacambaLa), 0.5f) << "let go where it stood, phone " << t;
    }
    EXPECT_EQ(guincho->caminhao.carroEmCimaReboque, nullptr);
    EXPECT_TRUE(carro.player.posPlayerMotoristaFora->activeSelf()) << "its driver can get out again";
    EXPECT_FALSE(em(0, carro).player.posPlayerMotoristaFora->activeSelf()) << "never shown on another's copy";

    {
        engine::World::Scope scope(sala.telefone(1).mundo());
        // Driving needs the controller enabled, the body dynamic and the mass restored, so moving
        // off tests the release as a whole.
        carro.carro.controladorVeiculo->startEngine();
        carro.carro.controladorVeiculo->throttle = 1;
    }
    sala.segundos(3);
    EXPECT_GT(Distancia(carro.transform().position(), naCacambaLa), 10.0f) << "it drives off";
    // The copy runs behind the car it follows, hence the shorter distance asked of it.
    EXPECT_GT(Distancia(em(0, carro).transform().position(), naCacambaLa), 8.0f) << "and its copy follows";
}

TEST_F(Reboque, APhoneJoiningDuringACarrySeesTheRampUpAndTheCarOnTheBed) {
    Carro& carro = *carros[0];
    carregar(carro);
    const Vector3 destino{-40, 0, 70};
    // The truck moves on before the new phone joins, so a car placed from where it was loaded
    // would be far off.
    colocar(*guincho, destino);
    sala.segundos(2);

    // The new phone gets index 2. It was not there for the ramp call, so it has to learn of the
    // carry from the state it is given on joining.
    sala.entrar();
    sala.segundos(3);
    const Carro& g = em(2, *guincho);
    EXPECT_FALSE(g.caminhao.abrirReboque);
    EXPECT_FALSE(g.carro.rigidCarro->isKinematic);
    EXPECT_TRUE(naCacambaDe(2, carro));
    EXPECT_TRUE(em(2, carro).emCimaReboque);
    EXPECT_TRUE(em(2, carro).carro.rigidCarro->isKinematic);
    // Expected at (-40, 0, 67.5), the truck's new place plus the offset on the bed.
    EXPECT_LT(Distancia(em(2, carro).transform().position(), destino + (kNaCacamba - kOndeEstaOGuincho)), 0.5f);

    // The right place once is not enough: the car also has to be attached there, so the truck
    // moves 10 further and the new phone is compared with phone 0.
    colocar(*guincho, destino + Vector3{10, 0, 0});
    sala.segundos(1);
    EXPECT_LT(Distancia(em(2, carro).transform().position(), em(0, carro).transform().position()), 0.5f)
        << "it rides along there too";
}

TEST_F(Reboque, APhoneJoiningAfterACarDroveOffDoesNotPutItBackOnTheBed) {
    Carro& carro = *carros[0];
    carregar(carro);
    usarReboque();
    sala.segundos(9);
    colocar(carro, kLonge);
    sala.segundos(1);
    // 0 means that no car is on the bed, so the raise that follows names none.
    EXPECT_EQ(guincho->caminhao.idNetworkViewCarro, 0) << "it left the bed trigger";
    // The ramp is raised empty, so it looks the same as during a carry. The new phone must not
    // take the raised ramp as a sign that a car is on it.
    usarReboque();
    sala.segundos(9);

    sala.entrar();
    sala.segundos(3);
    EXPECT_FALSE(naCacambaDe(2, carro));
    EXPECT_FALSE(em(2, carro).emCimaReboque);
    EXPECT_TRUE(em(2, carro).netSyncVeiculo->enabled());
    EXPECT_FALSE(em(2, *guincho).caminhao.abrirReboque);
    // The car's position must come from its own stream, since nothing ties it to the bed.
    EXPECT_LT(Distancia(em(2, carro).transform().position(), kLonge), 0.5f);
}

TEST_F(Reboque, ASunroofCallOnTheTruckDoesNotMoveItsRamp) {
    {
        engine::World::Scope scope(sala.telefone(0).mundo());
        // The truck's ramp uses the same "tetoSolar" animator flag as a car's sunroof, so a
        // sunroof call that got through would move the ramp.
        guincho->AbrirTetoSolar();
    }
    sala.frames(3);
    for (std::size_t t = 0; t < sala.tamanho(); ++t)
        EXPECT_FALSE(em(t, *guincho).carro.animatorCarro->getBool("tetoSolar")) << "phone " << t;
    usarReboque();
    sala.frames(3);
    {
        engine::World::Scope scope(sala.telefone(0).mundo());
        // Tried with the ramp down as well: a toggle would have set the flag in the first half and
        // cleared it here.
        guincho->AbrirTetoSolar();
    }
    sala.frames(3);
    for (std::size_t t = 0; t < sala.tamanho(); ++t)
        EXPECT_TRUE(em(t, *guincho).carro.animatorCarro->getBool("tetoSolar")) << "the ramp is down, phone " << t;
}

// The service takes ramp calls from the truck's owner only; the owner can still name
// any car, which each phone takes only from its own bed.
TEST_F(Reboque, ARampCallNamingACarThatIsNotOnTheBedLeavesThatCarAlone) {
    Carro& carro = *carros[0];
    struct Caso {
        const char* oque;
        std::int32_t value;
        // A function, so the id is read when the case is sent.
        std::function<std::int32_t()> id;
    };
    const Caso casos[] = {
        {"a car far from the bed, raising", 0, [&] { return carro.netView->viewId(); }},
        {"a car far from the bed, lowering", 1, [&] { return carro.netView->viewId(); }},
        {"the truck itself", 0, [&] { return guincho->netView->viewId(); }},
    };
    for (const Caso& caso : casos) {
        {
            // Sent directly instead of through UsarReboque, which would name the car on the bed.
            // Value 0 raises and 1 lowers.
            engine::World::Scope scope(sala.telefone(0).mundo());
            ASSERT_TRUE(game::replicacao::Enviar(guincho->netView.get(), game::chamadas::kSubirDescerReboque,
                                                 caso.value, caso.id()));
        }
        // Long enough for the steps at 0.5 s, 2 s and 8.5 s, so a wrong pick-up would show however
        // late it came.
        sala.segundos(9);
        for (std::size_t t = 0; t < sala.tamanho(); ++t) {
            const Carro& c = em(t, carro);
            EXPECT_EQ(c.transform().parent(), nullptr) << caso.oque << ", phone " << t;
            EXPECT_FALSE(c.emCimaReboque) << caso.oque << ", phone " << t;
            EXPECT_FALSE(c.carro.rigidCarro->isKinematic) << caso.oque << ", phone " << t;
            EXPECT_TRUE(c.netSyncVeiculo->enabled()) << caso.oque << ", phone " << t;
            EXPECT_EQ(em(t, *guincho).caminhao.carroEmCimaReboque, nullptr) << caso.oque << ", phone " << t;
            // For the case that names the truck itself: it must not become a child of its own bed.
            EXPECT_EQ(em(t, *guincho).transform().parent(), nullptr) << caso.oque << ", phone " << t;
        }
    }
    // The refusal is looked for on phone 1, a receiver of the call and not its sender, so the
    // check is made there too.
    EXPECT_TRUE(sala.telefone(1).log().contains("which is not on the bed"));
}

// Phone 0 drives the truck, phones 1 and 2 each a car.
struct ReboqueTres : Reboque {
    ReboqueTres() : Reboque(3) {}
};

TEST_F(ReboqueTres, ASecondCarPassingOverTheBedLeavesTheCarriedOneToBeLetGo) {
    Carro& carregado = *carros[0];
    Carro& outro = *carros[1];
    carregar(carregado);
    // One unit along from the carried car, so both are within the bed's trigger at once.
    colocar(outro, kNaCacamba + Vector3{0, 0, 1});
    sala.segundos(1);
    // The id for the next call and the car being carried are kept apart. Two cars on the bed clear
    // the id, while carroEmCimaReboque goes on naming the carried one.
    EXPECT_EQ(guincho->caminhao.idNetworkViewCarro, 0) << "a second car on the bed: the next call names none";
    colocar(outro, kLonge);
    sala.segundos(1);
    EXPECT_EQ(guincho->caminhao.carroEmCimaReboque, &em(0, carregado)) << "the car passing by took nothing with it";

    // This call names no car, so each phone has to let go of the one it remembers carrying.
    usarReboque();
    sala.segundos(9);
    for (std::size_t t = 0; t < sala.tamanho(); ++t) {
        EXPECT_EQ(em(t, carregado).transform().parent(), nullptr) << "phone " << t;
        EXPECT_FALSE(em(t, carregado).emCimaReboque) << "phone " << t;
        EXPECT_FALSE(em(t, outro).emCimaReboque) << "phone " << t;
    }
}

TEST_F(ReboqueTres, TheCarriedCarsOwnerLeavingLeavesTheTruckFreeToUseItsRampAgain) {
    carregar(*carros[0]);
    // Phone 1 owns carros[0], which goes with it, so that pointer is not used again. The phones
    // behind it move down one index.
    sala.sair(1);
    sala.segundos(1);
    for (std::size_t t = 0; t < sala.tamanho(); ++t) {
        const Carro& g = em(t, *guincho);
        EXPECT_EQ(g.caminhao.carroEmCimaReboque, nullptr) << "phone " << t;
        // Inactive children are counted too, so a car that was merely hidden on the bed would be
        // found.
        EXPECT_TRUE(g.caminhao.tetoSolar->getComponentsInChildren<Carro>(true).empty()) << "phone " << t;
    }
    // One empty round, down and up, has to lock and free the truck as usual. A carry left half
    // finished could block either.
    usarReboque();
    sala.segundos(9);
    for (std::size_t t = 0; t < sala.tamanho(); ++t) EXPECT_TRUE(em(t, *guincho).carro.rigidCarro->isKinematic);
    usarReboque();
    sala.segundos(9);
    for (std::size_t t = 0; t < sala.tamanho(); ++t) EXPECT_FALSE(em(t, *guincho).carro.rigidCarro->isKinematic);

    // A full carry then shows that the bed can take another car. Its owner was phone 2 and is now
    // index 1.
    Carro& outro = *carros[1];
    carregar(outro);
    EXPECT_TRUE(naCacambaDe(0, outro));
    EXPECT_TRUE(naCacambaDe(1, outro));
}

TEST_F(ReboqueTres, TheTrucksOwnerLeavingLetsTheCarriedCarGoInsteadOfTakingItAway) {
    Carro& carro = *carros[0];
    carregar(carro);
    // Taken while the truck's phone is still there. Afterwards each remaining phone is asked for
    // its own copy by this id.
    const std::int32_t id = carro.netView->viewId();
    // The truck leaves with phone 0, and objects that are its children would go with it, so the
    // car has to be released first.
    sala.sair(0);
    sala.segundos(1);
    for (std::size_t t = 0; t < sala.tamanho(); ++t) {
        net::NetworkView* view = sala.telefone(t).rede().findView(id);
        // A car lost together with the truck would be missing here, and ASSERT stops before the
        // null view is used.
        ASSERT_NE(view, nullptr) << "phone " << t;
        const Carro& c = *view->gameObject().getComponent<Carro>();
        EXPECT_EQ(c.transform().parent(), nullptr) << "phone " << t;
        EXPECT_FALSE(c.emCimaReboque) << "phone " << t;
        EXPECT_FALSE(c.carro.rigidCarro->isKinematic) << "phone " << t;
        EXPECT_TRUE(c.carro.controladorVeiculo->enabled()) << "phone " << t;
        EXPECT_TRUE(c.netSyncVeiculo->enabled()) << "phone " << t;
    }
    // With the first phone gone, index 0 is the former phone 1. The car must be the very object it
    // had before, not a new one made in its place.
    EXPECT_EQ(sala.telefone(0).mundo().singleton<Carro>().get(), &carro) << "its owner still has it";
}

}  // namespace
