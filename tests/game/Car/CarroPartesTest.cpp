// Doors, windows, hood, tarp, top, spoiler and trunk: their steps on every copy and
// how a later joiner reaches the owner's state.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "CarroPartesFixture.h"
#include "engine/GameObject.h"
#include "support/Sala.h"

namespace {

using game::Carro;
using garagem_test::Animador;
using garagem_test::Chamar;
using garagem_test::Sala;
using garagem_test::TelefoneCompleto;
using ::testing::ElementsAre;

using I = std::int32_t;

// A room with two phones where phone 0 owns a car of model 3. Tests act through comoDono and read
// the result on a given phone through em.
struct SalaComCarro : ::testing::Test {
    Sala sala{2};
    Carro* carro = nullptr;

    void SetUp() override {
        carro = &sala.criarCarro(sala.telefone(0), 3);
        // Gives the car's copy time to appear on phone 1 before a test asks for it.
        sala.frames(4);
    }
    // Finds the given phone's version of the owner's car. It looks it up at each call, so index 2
    // works once a third phone has joined.
    Carro& em(std::size_t telefone) { return *sala.copia(sala.telefone(telefone), *carro); }
    // Runs f with the owner's world current, then advances the room so the calls reach the other
    // phones. Everything inside one f is sent before a frame passes.
    void comoDono(const std::function<void()>& f) {
        engine::World::Scope scope(sala.telefone(0).mundo());
        f();
        sala.frames(2);
    }
};

// Four flips go open, closed, open, closed, so the hood ends where it began. The joiner has to end
// closed as well, and the fifth flip must then open it on the three phones; a joiner out of step
// by one would close while the others open.
TEST_F(SalaComCarro, AHoodFlippedTwiceOpenAndClosedReplaysClosedForALaterJoinerAndOneMoreFlipOpensIt) {
    comoDono([&] {
        for (int i = 0; i < 4; ++i) carro->AbrirCapoCarro();
    });
    for (std::size_t t : {0u, 1u}) EXPECT_FALSE(Animador(em(t)).getBool("capo"));

    sala.entrar();
    sala.frames(4);
    Carro& tarde = em(2);
    // Flag and animator are both read, because a toggle that starts from a stale flag would go
    // wrong only at the next flip.
    EXPECT_FALSE(tarde.carro._abrirCapo);
    EXPECT_FALSE(Animador(tarde).getBool("capo"));

    comoDono([&] { carro->AbrirCapoCarro(); });
    for (std::size_t t : {0u, 1u, 2u}) {
        EXPECT_TRUE(em(t).carro._abrirCapo) << "phone " << t;
        EXPECT_TRUE(Animador(em(t)).getBool("capo")) << "phone " << t;
    }
}

// The tarp is flipped three times, so it ends open; door 2 is the front right and window 3 the
// rear left. The loop checks the owner, the early copy and the late joiner against the same
// values.
TEST_F(SalaComCarro, PartsThatCarryTheirValueLeaveALaterJoinerInTheOwnersState) {
    comoDono([&] {
        carro->AbrirFecharLona();
        carro->AbrirFecharLona();
        carro->AbrirFecharLona();
        // 0.6 is past the opening threshold, so the open flag has to follow along with the
        // animator's value.
        carro->AbrirPortaMala(0.6f);
        carro->RegularVidros(3, 0.4f);
        carro->AbrirFecharPortas(2);
        carro->AbrirTetoSolar();
    });
    sala.entrar();
    sala.frames(4);
    for (std::size_t t : {0u, 1u, 2u}) {
        SCOPED_TRACE("phone " + std::to_string(t));
        Carro& c = em(t);
        EXPECT_TRUE(c.extraCarro.lonaAnimator->getBool("abrirLona"));
        EXPECT_TRUE(c.extraCarro.boxColiderLona->activeSelf());
        EXPECT_FLOAT_EQ(Animador(c).getFloat("mala"), 0.6f);
        EXPECT_TRUE(c.carro.portaMalaAberto);
        EXPECT_FLOAT_EQ(Animador(c).getFloat("vidroRL"), 0.4f);
        EXPECT_TRUE(c.portas.portaFR);
        EXPECT_TRUE(c.portas.colPortaFR->activeSelf());
        EXPECT_TRUE(Animador(c).getBool("tetoSolar"));
    }
}

TEST_F(SalaComCarro, ALockedOwnCarSendsNoDoorToggle) {
    // Set on the owner's car only, so an unchanged door on phone 1 shows that the toggle was held
    // back by the sender.
    carro->travarPortaCarro = true;
    comoDono([&] { carro->AbrirFecharPortas(1); });
    EXPECT_FALSE(em(1).portas.portaFL);
    // The same call with the lock off must get through, which shows that the lock was what stopped
    // the first one.
    carro->travarPortaCarro = false;
    comoDono([&] { carro->AbrirFecharPortas(1); });
    EXPECT_TRUE(em(1).portas.portaFL);
    EXPECT_TRUE(carro->portas.portaFL) << "the sender applies it when its own call returns";
}

// Ties a door number to its animator parameter and, through member pointers, to its flag and
// collider, so one loop can check the four doors.
struct PortaCaso {
    I porta;
    const char* parametro;
    bool game::Portas::*aberta;
    game::Objeto game::Portas::*colisor;
};

TEST(CarroPortas, EachDoorToggleFlipsItsFlagAnimatorAndCollider) {
    const PortaCaso casos[] = {
        {1, "portaFL", &game::Portas::portaFL, &game::Portas::colPortaFL},
        {2, "portaFR", &game::Portas::portaFR, &game::Portas::colPortaFR},
        {3, "portaRL", &game::Portas::portaRL, &game::Portas::colPortaRL},
        {4, "portaRR", &game::Portas::portaRR, &game::Portas::colPortaRR},
    };
    TelefoneCompleto t;
    Carro& carro = t.carroMenu();
    for (const PortaCaso& c : casos) {
        SCOPED_TRACE(c.parametro);
        // The call carries only the door number and toggles, so the first dispatch opens and the
        // second closes. Each row therefore leaves its door closed again.
        ASSERT_TRUE(Chamar(carro, "AbrirFecharPortasNetwork", {c.porta}));
        EXPECT_TRUE(carro.portas.*c.aberta);
        EXPECT_TRUE(Animador(carro).getBool(c.parametro));
        EXPECT_TRUE((carro.portas.*c.colisor)->activeSelf()) << "an open door has its collider";
        ASSERT_TRUE(Chamar(carro, "AbrirFecharPortasNetwork", {c.porta}));
        EXPECT_FALSE(carro.portas.*c.aberta);
        EXPECT_FALSE(Animador(carro).getBool(c.parametro));
        EXPECT_FALSE((carro.portas.*c.colisor)->activeSelf());
    }
}

// What an out-of-range index could touch, to compare before and after.
struct Estado {
    bool portas[4];
    bool colisores[4];
    bool giroflex[3];
    bool sirene;
    float vidros[4];
    I numTracao;
    vehicle::DriveType tracao;

    // Copies the values at the moment of the call. Flags and numbers are taken, not pointers, so a
    // later change to the car cannot alter an earlier snapshot.
    explicit Estado(Carro& c)
        : portas{c.portas.portaFL, c.portas.portaFR, c.portas.portaRL, c.portas.portaRR},
          colisores{c.portas.colPortaFL->activeSelf(), c.portas.colPortaFR->activeSelf(),
                    c.portas.colPortaRL->activeSelf(), c.portas.colPortaRR->activeSelf()},
          giroflex{c.carroSkin.animatorSkin2Item->getBool("giroflex"),
                   c.carroSkin.animatorSkin3Item->getBool("giroflex"),
                   c.carroSkin.animatorSkin5Item->getBool("giroflex")},
          sirene(c.carroSkin.giroFlexAudio->isPlaying()),
          vidros{Animador(c).getFloat("vidroFL"), Animador(c).getFloat("vidroFR"), Animador(c).getFloat("vidroRL"),
                 Animador(c).getFloat("vidroRR")},
          numTracao(c.carro.numTracao),
          tracao(c.carro.controladorVeiculo->driveType) {}

    // Compares the arrays element by element and the floats exactly. Exact comparison works here
    // because a value nobody touched reads back unchanged.
    friend bool operator==(const Estado&, const Estado&) = default;
};

TEST(CarroIndices, AnIndexOutOfRangeInARemoteCallDoesNothing) {
    struct Caso {
        const char* nome;
        std::vector<net::NetValue> args;
    };
    // The values lie on both sides of the accepted range. For doors, 1 to 4 are valid, so 0 and 5
    // are the nearest misses and -1 covers a negative index.
    const Caso casos[] = {
        {"AbrirFecharPortasNetwork", {I{0}}},
        {"AbrirFecharPortasNetwork", {I{5}}},
        {"AbrirFecharPortasNetwork", {I{-1}}},
        {"RegularVidrosNetwork", {I{0}, 0.7f}},
        {"RegularVidrosNetwork", {I{5}, 0.7f}},
        {"LigarGiroFlexNetwork", {I{3}}},
        {"LigarGiroFlexNetwork", {I{-1}}},
        {"MudarTracaoNetwork", {I{0}}},
        {"MudarTracaoNetwork", {I{4}}},
    };
    TelefoneCompleto t;
    Carro& carro = t.carroMenu();
    // A police skin shows its bar, so a stray siren value would have something to light.
    carro.carroSkin.numSkin = 2;
    carro.MudarCorCarroAplicar();
    // Taken after the skin is applied, since the comparison should show only what the refused
    // calls change. The same snapshot serves every row, so a change made by one call would also
    // show in those after it.
    const Estado antes(carro);
    for (const Caso& c : casos) {
        EXPECT_FALSE(Chamar(carro, c.nome, c.args)) << c.nome << " is refused before its entry runs";
        EXPECT_TRUE(Estado(carro) == antes) << c.nome;
    }
    // The message counts arguments from 1, so argument 1 is the window number 5 from the table and
    // not the 0.7 beside it.
    EXPECT_TRUE(t.telefone.log().contains("RegularVidrosNetwork on view 0 dropped: argument 1 is 5, outside 1 to 4"));
}

// GCC 12 at -O3 takes the text alternative of the argument list's values, built in a
// loop, for uninitialised (a false positive in the variant's inlined copy).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
TEST_F(SalaComCarro, APassengerSeatOutOfRangeHidesNoSeat) {
    const I id = carro->netView->viewId();
    // The car has three outside passenger points, so 0, 4 and -1 name none of them. The driver's
    // point is checked too, as a seat number below 1 must not fall through to it.
    for (I assento : {0, 4, -1}) {
        EXPECT_FALSE(Chamar(*carro, "AtivarDesativarCaronaNetwork", {assento, false, id}));
        for (const game::Objeto& ponto : {carro->player.posPlayerCaronaFora1, carro->player.posPlayerCaronaFora2,
                                          carro->player.posPlayerCaronaFora3, carro->player.posPlayerMotoristaFora})
            EXPECT_TRUE(ponto->activeSelf()) << "seat " << assento << ", point " << ponto->name();
    }
}
#pragma GCC diagnostic pop

TEST(CarroPortaMala, TheTrunkSoundsPlayOncePerCrossingOfTheThresholdNotOnEverySliderStep) {
    TelefoneCompleto t;
    Carro& carro = t.carroMenu();
    // Bound once before the sweeps, so the second check sees the opening sound followed by the
    // closing one.
    const auto& sons = carro.eventosCarroAnimacao->audioSource->oneShots();
    // Eleven calls raise the slider from 0 to 0.5 in steps of 0.05. The threshold is crossed once
    // on the way, so one sound is expected.
    for (int passo = 0; passo <= 10; ++passo) carro.AbrirPortaMala(0.05f * static_cast<float>(passo));
    EXPECT_THAT(sons, ElementsAre("efeitos/abrirPortaMala"));
    EXPECT_TRUE(carro.carro.portaMalaAberto);
    EXPECT_FLOAT_EQ(Animador(carro).getFloat("mala"), 0.5f);
    // The way down starts by repeating 0.5, which must not play the opening sound again.
    for (int passo = 10; passo >= 0; --passo) carro.AbrirPortaMala(0.05f * static_cast<float>(passo));
    EXPECT_THAT(sons, ElementsAre("efeitos/abrirPortaMala", "efeitos/fecharPortaMala"));
    EXPECT_FALSE(carro.carro.portaMalaAberto);
    EXPECT_FALSE(carro.fazerBarulho);
}

// These calls carry the wanted state instead of toggling. The colliders run opposite ways: the
// tarp's is on while the tarp is open, the top's while the top is closed.
TEST(CarroPartes, TarpTopAndSpoilerStepsMoveTheirAnimatorsAndColliders) {
    TelefoneCompleto t;
    Carro& carro = t.carroMenu();
    EXPECT_TRUE(carro.extraCarro.colisorCapota->activeSelf()) << "a closed top has its collider";

    ASSERT_TRUE(Chamar(carro, "AbrirFecharLonaNetwork", {true}));
    ASSERT_TRUE(Chamar(carro, "AbrirCapotaNetwork", {true}));
    ASSERT_TRUE(Chamar(carro, "AbrirAerofolioNetwork", {true}));
    EXPECT_TRUE(carro.extraCarro.lonaAnimator->getBool("abrirLona"));
    EXPECT_TRUE(carro.extraCarro.boxColiderLona->activeSelf());
    EXPECT_TRUE(Animador(carro).getBool("capota"));
    EXPECT_FALSE(carro.extraCarro.colisorCapota->activeSelf());
    EXPECT_TRUE(Animador(carro).getBool("asaTraseira"));

    ASSERT_TRUE(Chamar(carro, "AbrirFecharLonaNetwork", {false}));
    ASSERT_TRUE(Chamar(carro, "AbrirCapotaNetwork", {false}));
    EXPECT_FALSE(carro.extraCarro.boxColiderLona->activeSelf());
    EXPECT_TRUE(carro.extraCarro.colisorCapota->activeSelf());
}

// Calls the car's own methods rather than dispatching remote calls, since a menu car has no room
// and must apply the steps itself.
TEST(CarroPartes, TheMenuCarMovesItsPartsLocally) {
    TelefoneCompleto t;
    Carro& carro = t.carroMenu();
    carro.AbrirCapoCarro();
    carro.AbrirTetoSolar();
    carro.RegularVidros(4, 0.3f);
    // There is no window 7, so this call must leave the 0.3 just set on window 4 alone.
    carro.RegularVidros(7, 0.9f);
    carro.LigarLimpadorVidro();
    EXPECT_TRUE(Animador(carro).getBool("capo"));
    EXPECT_TRUE(Animador(carro).getBool("tetoSolar"));
    EXPECT_FLOAT_EQ(Animador(carro).getFloat("vidroRR"), 0.3f);
    EXPECT_TRUE(Animador(carro).getBool("parabrisa"));
    EXPECT_EQ(t.telefone.log().count("not sent"), 0u) << "nothing was sent";
}

// The answer has three values: true or false for a model with a rule, and nullopt for a model
// without one.
TEST(CarroLona, TheTarpButtonFollowsTheInstalledBoxOnlyOnTheListedModels) {
    struct Modelo {
        I idCarro;
        std::vector<I> caixas;
    };
    // The boxes with which each listed model's tarp can open.
    const Modelo modelos[] = {
        {0, {0, 1, 11, 14, 15, 16}},  {2, {0, 9, 17, 18}},          {8, {0, 1, 2}},
        {10, {0, 1, 9, 10, 14, 17}},  {17, {0, 1, 8, 12, 15}},      {21, {0, 1, 12, 15, 16, 17}},
        {23, {0, 1, 9, 11, 12, 13}},  {25, {0, 1, 12, 13}},
    };
    for (const Modelo& m : modelos) {
        // Runs from below the first box to beyond 18, the highest listed, so unlisted boxes are
        // tried at both ends. They must give false, not nullopt.
        for (I caixa = -1; caixa <= 20; ++caixa) {
            const bool listada = std::find(m.caixas.begin(), m.caixas.end(), caixa) != m.caixas.end();
            EXPECT_EQ(Carro::LonaDisponivel(m.idCarro, caixa, false), std::optional<bool>(listada))
                << "car " << m.idCarro << " box " << caixa;
            // Model 2 is the exception: while its skin 2 item shows, no box lets the tarp open.
            // Box 9 gives true without the item and false with it; on the other models the item
            // changes nothing.
            const bool comSkin2 = m.idCarro == 2 ? false : listada;
            EXPECT_EQ(Carro::LonaDisponivel(m.idCarro, caixa, true), std::optional<bool>(comSkin2))
                << "car " << m.idCarro << " box " << caixa << " with the skin 2 item showing";
        }
    }
    for (I idCarro : {1, 3, 9, 24, 200})
        EXPECT_EQ(Carro::LonaDisponivel(idCarro, 0, false), std::nullopt) << "car " << idCarro << " has no rule";
}

}  // namespace
