// The car's remote-call catalogue: names, argument types, targets, and the calls
// that act on another car named by its view id.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CarroPartesFixture.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "support/Sala.h"

namespace {

using engine::Vector3;
using game::Carro;
using garagem_test::Chamar;
using garagem_test::Sala;
using net::NetValue;
using ::testing::Contains;
using ::testing::Not;

using I = std::int32_t;
// Fills every vector argument of the catalogue. The components differ from one another.
const Vector3 kV{0.1f, 0.2f, 0.3f};

// One remote call: its name on the wire and a set of arguments it must accept.
struct Entrada {
    const char* nome;
    std::vector<NetValue> args;
};

// Written out here, not taken from the constants, so that a misspelt or missing
// registration fails. Calls that name a car name `id`, a car of the sender's.
std::vector<Entrada> Catalogo(I id) {
    // The literal's type matters as much as its value: I{1} is a 32-bit integer, 0.5f a float,
    // true a bool and kV a vector. A call added to the car needs a line here, and the count
    // checked in the test below must rise with it.
    return {
    {"ColocarTexturaCarroNetwork", {I{1}}},
    {"ColocarDecalqueCarroNetwork", {I{0}}},
    {"MudarCorDecalqueCarroNetwork", {kV}},
    {"MudarCorCarroNetwork", {kV, 0.5f, 0.25f, I{0}}},
    {"MudarCorVidroNetwork", {kV, 0.5f}},
    {"MudarCorFarolAplicarNetwork", {kV}},
    {"MudarCorRodaNetwork", {kV, 0.5f, 0.25f, I{1}}},
    {"MudarForroPortaFrenteNetwork", {I{1}, I{2}}},
    {"MudarForroPortaTrasNetwork", {I{1}, I{2}}},
    {"SujarCarroNetwork", {0.5f}},
    {"LimparCarroNetwork", {0.25f}},
    {"MudarRodaCarroNetwork", {I{1}, I{3}}},
    {"MudarTamanhoRodaNetwork", {I{7}}},
    {"MudarSomPortaMalaNetwork", {I{1}, true, kV}},
    {"MudarTexturaSomCarroNetwork", {I{1}, I{2}, I{3}, I{0}}},
    {"LedSomCarroNetwork", {true, kV, true}},
    {"LedRGBOnOFFNetwork", {true}},
    {"MudarRoncoNetwork", {I{1}, true}},
    {"NeonCarroNetwork", {true, kV}},
    {"InstalarBandeiraFlNetwork", {I{1}}},
    {"InstalarBandeiraFrNetwork", {I{1}}},
    {"NumBandeiraNetwork", {I{4}}},
    {"EngateCarroNetwork", {I{1}}},
    {"MudarTracaoNetwork", {I{3}}},
    {"AbrirFecharPortasNetwork", {I{1}}},
    {"AbrirFecharPortaFLNetwork", {true}},
    {"AbrirFecharPortaFRNetwork", {true, id}},
    {"AbrirFecharPortaRLNetwork", {true, id}},
    {"AbrirFecharPortaRRNetwork", {true, id}},
    {"RegularVidrosNetwork", {I{2}, 0.5f}},
    {"AbrirCapoCarroNetwork", {}},
    {"AbrirTetoSolarNetwork", {}},
    {"AbrirFecharLonaNetwork", {true}},
    {"AbrirCapotaNetwork", {true}},
    {"AbrirAerofolioNetwork", {true}},
    {"AbrirPortaMalaNetwork", {0.5f}},
    {"LigarGiroFlexNetwork", {I{1}}},
    {"AtivarDesativarCaronaNetwork", {I{1}, false, id}},
    {"IsKinematicON", {id}},
    {"IsKinematicOff", {id}},
    {"SubirDescerReboqueNetwork", {I{1}, I{5}}},
    };
}

// The same arguments with one of them of another type (or, with none, one too many).
std::vector<NetValue> TrocarUmTipo(std::vector<NetValue> args) {
    // Only the last argument changes: {1, 3} becomes {1, 1.0f}, and {0.5f} becomes {1}. An empty
    // list has nothing to change, so it gains an argument instead.
    if (args.empty()) return {I{1}};
    // Refers into this function's own copy of the list, so the catalogue entry stays intact for
    // the checks that follow.
    NetValue& ultimo = args.back();
    if (std::holds_alternative<float>(ultimo))
        ultimo = I{1};
    else
        ultimo = 1.0f;
    return args;
}

TEST(CarroRede, EveryWireNameTakesExactlyItsArgumentTypes) {
    Sala sala{1};
    Carro& carro = sala.criarCarro(sala.telefone(0), 3);
    sala.frames(4);
    engine::World::Scope scope(sala.telefone(0).mundo());
    // The id comes from the car under test, so the calls that name a car find one that belongs to
    // the sender.
    const std::vector<Entrada> catalogo = Catalogo(carro.netView->viewId());
    // Stops the test if an entry is dropped from the list by accident, since a shorter catalogue
    // would otherwise still pass.
    ASSERT_EQ(catalogo.size(), 41u);
    // The entries run in order on one car, so each call finds the state left by those before it.
    // The sound box, for example, is fitted before its textures are changed.
    for (const Entrada& e : catalogo) {
        SCOPED_TRACE(e.nome);
        EXPECT_TRUE(Chamar(carro, e.nome, e.args));
        EXPECT_FALSE(Chamar(carro, e.nome, TrocarUmTipo(e.args))) << "a wrong type is refused";
        std::vector<NetValue> aMais = e.args;
        aMais.emplace_back(I{0});
        EXPECT_FALSE(Chamar(carro, e.nome, aMais)) << "an extra argument is refused";
        // A call without arguments has none to leave out, and end() - 1 is not valid on an empty
        // vector.
        if (!e.args.empty()) {
            std::vector<NetValue> aMenos(e.args.begin(), e.args.end() - 1);
            EXPECT_FALSE(Chamar(carro, e.nome, aMenos)) << "a missing argument is refused";
        }
    }
}

TEST(CarroRede, ARefusedCallChangesNothing) {
    garagem_test::TelefoneCompleto t;
    Carro& carro = t.carroMenu();
    // Each call has the right number of arguments but one of a near type: a bool for an integer,
    // 3.0f for 3, and 1 for true. No conversion may take place, so the doors, the drive and the
    // neon must keep their starting values.
    EXPECT_FALSE(Chamar(carro, "AbrirFecharPortasNetwork", {true}));
    EXPECT_FALSE(Chamar(carro, "MudarTracaoNetwork", {3.0f}));
    EXPECT_FALSE(Chamar(carro, "NeonCarroNetwork", {I{1}, kV}));
    EXPECT_FALSE(carro.portas.portaFL);
    EXPECT_EQ(carro.carro.numTracao, 1);
    EXPECT_FALSE(carro.neonCarro.neonCarroLigado);
}

// Two phones, each with its own car; phone 0 also holds the copy of phone 1's car.
struct DoisTelefones : ::testing::Test {
    Sala sala{2};
    Carro* meu = nullptr;
    Carro* deles = nullptr;

    void SetUp() override {
        meu = &sala.criarCarro(sala.telefone(0), 3);
        deles = &sala.criarCarro(sala.telefone(1), 3);
        // A few frames for each phone to build its copy of the other's car, which the tests look
        // up straight away.
        sala.frames(4);
    }
    // Finds the object that stands for a car on the given phone. It is also used with the car's
    // own phone, and it dereferences the result, so the car must already exist there.
    Carro& em(std::size_t telefone, const Carro& carro) { return *sala.copia(sala.telefone(telefone), carro); }
    // The view id is the same on every phone, which lets a call name a car across the room.
    std::int32_t id(const Carro& carro) const { return carro.netView->viewId(); }
    template <class F>
    void comoDono(std::size_t telefone, F f) {
        // Makes the phone the current world until f returns. It does not make that phone the owner
        // of the car f acts on: one test uses it to work on a copy.
        engine::World::Scope scope(sala.telefone(telefone).mundo());
        f();
    }
};

TEST_F(DoisTelefones, FreezingACarReachesThePhonesPresentButIsNotBuffered) {
    // The flag reads in reverse: false freezes the body, so isKinematic becomes true, and true
    // further down releases it.
    comoDono(1, [&] { deles->AtivarDesativarIsKinematick(false, id(*deles)); });
    sala.frames(2);
    EXPECT_TRUE(em(0, *deles).gameObject().getComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(em(1, *deles).gameObject().getComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_THAT(sala.chamadasNoBuffer(), Not(Contains("IsKinematicON")));

    // The third phone gets index 2. It receives what the room has buffered, so a freeze sent
    // before it joined leaves its copy free to move.
    sala.entrar();
    sala.frames(4);
    EXPECT_FALSE(em(2, *deles).gameObject().getComponent<engine::Rigidbody>()->isKinematic)
        << "a later joiner never hears of it";

    comoDono(1, [&] { deles->AtivarDesativarIsKinematick(true, id(*deles)); });
    sala.frames(2);
    EXPECT_FALSE(em(0, *deles).gameObject().getComponent<engine::Rigidbody>()->isKinematic);
}

TEST_F(DoisTelefones, ATakenPassengerSeatIsHiddenOnTheNamedCarForEveryoneIncludingLaterJoiners) {
    // Seat 2 with false hides that seat's object. Seat 1 and the same seat on phone 0's own car
    // are checked as well, to show that both the seat number and the view id are respected.
    comoDono(1, [&] { deles->AtivarDesativarCarona(2, false, id(*deles)); });
    sala.frames(2);
    EXPECT_FALSE(em(1, *deles).player.posPlayerCaronaFora2->activeSelf());
    EXPECT_FALSE(em(0, *deles).player.posPlayerCaronaFora2->activeSelf());
    EXPECT_TRUE(em(1, *deles).player.posPlayerCaronaFora1->activeSelf());
    EXPECT_TRUE(meu->player.posPlayerCaronaFora2->activeSelf()) << "only the car named";

    sala.entrar();
    sala.frames(4);
    // Unlike freezing, the seat call is buffered, so the phone that joined afterwards hides the
    // seat too.
    EXPECT_FALSE(em(2, *deles).player.posPlayerCaronaFora2->activeSelf());
}

TEST_F(DoisTelefones, APassengerDoorMovesOnTheCarNamedByItsViewIdWhenTheSenderOwnsIt) {
    Carro& copiaDeles = em(0, *deles);
    const std::int32_t donoDeles = deles->netView->ownerActor();
    // Hands the call directly to the view on phone 0, with phone 1's actor as the sender. It is
    // accepted because that actor owns the car named by the id.
    EXPECT_TRUE(copiaDeles.netView->dispatch("AbrirFecharPortaRRNetwork", {true, id(*deles)}, donoDeles));
    EXPECT_TRUE(garagem_test::Animador(copiaDeles).getBool("portaRR"));
    EXPECT_FALSE(garagem_test::Animador(*meu).getBool("portaRR"));
    EXPECT_TRUE(copiaDeles.netView->dispatch("AbrirFecharPortaFRNetwork", {true, id(*deles)}, donoDeles));
    EXPECT_TRUE(garagem_test::Animador(copiaDeles).getBool("portaFR"));

    // The id is valid here but the car belongs to phone 1, so the call is refused. It asks for the
    // door to close, so the door still being open below shows that nothing was applied.
    EXPECT_FALSE(Chamar(*meu, "AbrirFecharPortaRRNetwork", {false, id(*deles)})) << "another player's car";
    EXPECT_TRUE(garagem_test::Animador(copiaDeles).getBool("portaRR"));
}

TEST_F(DoisTelefones, CallsNamingAViewThatIsNotHereAreDropped) {
    // An id that no car in this room has.
    const std::int32_t ausente = 4242;
    for (const char* nome : {"AbrirFecharPortaFRNetwork", "AbrirFecharPortaRLNetwork", "AbrirFecharPortaRRNetwork"})
        EXPECT_FALSE(Chamar(*meu, nome, {true, ausente})) << nome;
    EXPECT_FALSE(Chamar(*meu, "AtivarDesativarCaronaNetwork", {I{1}, false, ausente}));
    EXPECT_FALSE(Chamar(*meu, "IsKinematicON", {ausente}));
    // Looks at both cars phone 0 holds, since a call with an unknown id must not fall back on the
    // receiving car or on the other one.
    for (Carro* c : {meu, &em(0, *deles)}) {
        EXPECT_FALSE(garagem_test::Animador(*c).getBool("portaFR"));
        EXPECT_TRUE(c->player.posPlayerCaronaFora1->activeSelf());
        EXPECT_FALSE(c->gameObject().getComponent<engine::Rigidbody>()->isKinematic);
    }
    // The drop has to be reported, and with the id. The number in this text must match ausente.
    EXPECT_TRUE(sala.telefone(0).log().contains("names view 4242, which is not here"));
}

TEST_F(DoisTelefones, OnlyTheOwnCarSendsAndACopyIgnoresItsPublicOperations) {
    const auto antes = sala.chamadasNoBuffer().size();
    // Phone 0 is current but the car is its copy of phone 1's, so each operation should stop
    // before it sends anything or changes the copy.
    comoDono(0, [&] {
        Carro& copia = em(0, *deles);
        copia.AbrirCapoCarro();
        copia.AbrirFecharLona();
        copia.AbrirPortaMala(0.5f);
        copia.LigarGiroFlex(1);
        // The id names phone 0's own car, yet the request goes through a copy. Ownership of the
        // car that is asked decides, so nothing may freeze.
        copia.AtivarDesativarIsKinematick(false, id(*meu));
        EXPECT_FALSE(copia.carro._abrirLona);
    });
    sala.frames(2);
    // A call that had left the phone would show up as a refusal in the service's log. Its absence
    // shows that the copy itself held back.
    EXPECT_FALSE(sala.servico().log().contains("refused")) << "the copy did not even try";
    EXPECT_EQ(sala.chamadasNoBuffer().size(), antes);
    EXPECT_FALSE(meu->gameObject().getComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(garagem_test::Animador(em(1, *deles)).getBool("capo"));
}

}  // namespace
