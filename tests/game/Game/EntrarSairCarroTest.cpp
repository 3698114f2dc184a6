// Getting into and out of cars in a room: the seat triggers, the driver's and the
// passengers' sequences driven by the clips' events, what every phone (a late
// joiner included) sees of seated characters and taken seats, and the calls for
// another player's car that nobody may send but its owner or its passenger.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/AnimationEvents.h"
#include "engine/Animator.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "game/Car/Carro.h"
#include "game/Car/OcupantesCarona.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/FuncaoCarroUI.h"
#include "game/Game/GameController.h"
#include "scenes/GameControllerCena.h"
#include "support/TelefoneConteudo.h"

namespace {

using game::Carro;
using game::GameController;
using game::PersonagemController;
using garagem_test::SalaConteudo;
using garagem_test::TelefoneConteudo;

constexpr int kSedanzinho = 0;
// Indexed by phone number, so the fixture can be built with at most three phones. A phone that
// joins later through sala.entrar() gets no character, car or controller from here.
const int kPersonagens[] = {1, 4, 2};

// A room where every phone has its character, its car (side by side, 10 m apart)
// and the in-game controller.
class Entrar : public ::testing::Test {
protected:
    // Builds one phone after another, so that personagens[i], carros[i] and gcs[i] all belong to
    // phone i. With three phones the cars stand at x = 0, 10 and 20. The scope covers the position
    // and the controller, which have to be made in that phone's own world.
    explicit Entrar(int telefones = 2) : sala(telefones) {
        for (int i = 0; i < telefones; ++i) {
            TelefoneConteudo& t = sala.telefone(static_cast<std::size_t>(i));
            personagens.push_back(&sala.criarPersonagem(t, kPersonagens[i]));
            carros.push_back(&sala.criarCarro(t, kSedanzinho));
            engine::World::Scope scope(t.mundo());
            carros.back()->transform().setPosition({10.0f * static_cast<float>(i), 0, 0});
            gcs.push_back(&scenes::CriarGameController(t.mundo()));
        }
        // Gives each phone time to receive the others' characters and cars. The helpers below
        // dereference those copies without a check, so a test that started earlier could hit a
        // null one.
        sala.frames(30);
    }

    // Runs f with phone i's world as the current one, which is what lets instance() inside it find
    // that phone's object. What f returns is dropped, so results come out through captures. No
    // frames run in here: callers step the room afterwards, once the scope is closed.
    template <class F>
    void como(std::size_t i, F f) {
        engine::World::Scope scope(sala.telefone(i).mundo());
        f();
    }
    // Phone t's copy of a player's car or character.
    Carro& carroEm(std::size_t t, std::size_t dono) {
        // The view id is read from the owner's object and looked up in phone t's world, since the
        // same id names the car on every phone. The result is dereferenced unchecked, so tests in
        // which the object may be gone call sala.copia themselves and look for null.
        return *sala.copia<Carro>(sala.telefone(t), carros[dono]->netView->viewId());
    }
    PersonagemController& personagemEm(std::size_t t, std::size_t dono) {
        return *sala.copia<PersonagemController>(sala.telefone(t), personagens[dono]->viewId());
    }
    // Phone i's own character steps onto a point of a car as phone i has it.
    void irAte(std::size_t i, const game::Objeto& ponto) {
        // A jump to the spot, not a walk. The frames after it let the seat's trigger notice the
        // character, and the enter calls need that, because the trigger is what tells the
        // controller which car and seat are meant.
        como(i, [&] { personagens[i]->transform().setPosition(ponto->transform().position()); });
        sala.frames(3);
    }
    void evento(std::size_t i, const char* nome) {
        // The test plays the clip: the character's own stays still.
        como(i, [&] {
            // Emptying the clips keeps the animator from firing the same events a second time on
            // its own. Its parameters survive, so tests can still ask which animation was chosen.
            if (auto* a = personagens[i]->personagem.playerAnimator.get()) a->clips.clear();
            engine::fireAnimationEvent(personagens[i]->gameObject(), nome);
        });
        // Lets what the event caused reach the other phones before the next step of the sequence.
        sala.frames(2);
    }
    // Runs while a walk-in or walk-out lasts (at 1.2 m/s the few metres of a car take seconds).
    void andando(std::size_t i) {
        const GameController& gc = *gcs[i];
        // Ends when all four flags are down, or after 600 frames so that a walk that gets stuck
        // can't hang the test.
        for (int f = 0; f < 600 && (gc.entrando || gc.saindo || gc.entrandoCarona || gc.saindoCarona); ++f) {
            const engine::Vector3 antes = personagens[i]->transform().position();
            sala.frames();
            // A flag may stay up after the character has arrived, until the next clip event, so a
            // frame without any movement also ends the wait. For the same reason the walk must
            // already be under way on entry: callers fire the SETENTER or SETEXIT kind of event
            // first.
            if (engine::Vector3::distance(antes, personagens[i]->transform().position()) == 0) break;
        }
    }

    // The whole sequence in the order the clip would give it: stand at the seat's trigger, press
    // the button, open the door, walk in, sit, shut the door. Phone i always takes its own car
    // here. The driver's door ends up shut, unlike a passenger's in entrarComoCarona.
    void entrarComoMotorista(std::size_t i) {
        irAte(i, carros[i]->player.posPlayerMotoristaFora);
        como(i, [&] { gcs[i]->EntrarCarro(); });
        evento(i, "AbrirPortaL");
        evento(i, "SETENTER");
        andando(i);
        evento(i, "Entrar");
        evento(i, "FecharPortaL");
    }
    void sairComoMotorista(std::size_t i) {
        como(i, [&] { gcs[i]->SairCarro(); });
        evento(i, "SETEXIT");
        andando(i);
        evento(i, "Sair");
        // The extra frames let the exit settle on the other phones, whose copies the tests read
        // next.
        sala.frames(10);
    }
    // Phone i into seat n of phone dono's car, up to the seat.
    void entrarComoCarona(std::size_t i, std::size_t dono, int n) {
        // Phone i's copy of the car, not the owner's object, because the character moves in phone
        // i's world and has to meet the trigger there.
        Carro& carro = carroEm(i, dono);
        // Slot 0 is a null filler so that seats can be indexed by their own numbers, 1 to 3. Any
        // other n would read a null or out-of-range entry.
        const game::Objeto* pontos[] = {nullptr, &carro.player.posPlayerCaronaFora1, &carro.player.posPlayerCaronaFora2,
                                        &carro.player.posPlayerCaronaFora3};
        irAte(i, *pontos[n]);
        como(i, [&] { gcs[i]->EntrarCarroCarona(); });
        // The event tells the side only, and the seat decides the door: seats 1 and 3 both fire
        // the R event, yet one opens portaFR and the other portaRR. No closing event follows in
        // this helper, so the door still stands open when it returns, which several tests rely on.
        evento(i, n == 2 ? "AbrirPortaCaronaL" : "AbrirPortaCaronaR");
        evento(i, "SETENTERCARONA");
        andando(i);
        evento(i, "EntrarCarona");
    }
    void sairComoCarona(std::size_t i, int n) {
        como(i, [&] { gcs[i]->SairCarroCarona(); });
        // The door's closing event comes before the walk out. A test that skips this helper and
        // has the passenger vanish therefore leaves the door open.
        evento(i, n == 2 ? "FecharPortaCaronaL" : "FecharPortaCaronaR");
        evento(i, "SETEXITCARONA");
        andando(i);
        evento(i, "SairCarona");
        sala.frames(10);
    }

    // A missing object counts as hidden, so a false result does not prove that the object exists.
    static bool Mostrado(const game::ObjetoHud& o) { return o && o->activeSelf(); }
    // Any n other than 1 or 2 gives seat 3. The reference points into the car and lasts no longer
    // than it does.
    static const game::Objeto& PontoFora(const Carro& c, int n) {
        return n == 1 ? c.player.posPlayerCaronaFora1 : n == 2 ? c.player.posPlayerCaronaFora2 : c.player.posPlayerCaronaFora3;
    }
    // Counts phone i's sent calls by method name, for cases where a needless repeat would leave
    // the same state behind and show only in the traffic.
    std::size_t enviadas(std::size_t i, const std::string& metodo) {
        const auto& todas = sala.enviadas(i);
        return static_cast<std::size_t>(
            std::count_if(todas.begin(), todas.end(), [&](const net::msg::Rpc& r) { return r.method == metodo; }));
    }

    // The three lists below hold plain pointers to each phone's own objects, in phone order. They
    // don't follow destruction: once a car or character may have gone, look it up again by view
    // id.
    SalaConteudo sala;
    std::vector<PersonagemController*> personagens;
    std::vector<Carro*> carros;
    std::vector<GameController*> gcs;
};

TEST_F(Entrar, WalkingUpToTheDriversSeatRefreshesTheCarFunctionPanel) {
    game::FuncaoCarroUI* painel = nullptr;
    como(0, [&] { painel = game::FuncaoCarroUI::instance(); });
    ASSERT_TRUE(painel && painel->bntAbrirPortaMala && painel->bntLigarLed && painel->porta3);
    // Left as another car would have it: no trunk, LEDs fitted, no third door.
    painel->bntAbrirPortaMala->interactable = false;
    // The starting values are taken from the car and inverted, so each check below can pass only
    // if the refresh really wrote the panel. With qtdPortas at 4, for example, porta3 starts
    // hidden and has to end up shown.
    painel->bntLigarLed->interactable = !carros[0]->sonsCarro.ledSomCarroInstalado;
    painel->porta3->setActive(carros[0]->portas.qtdPortas != 4);

    irAte(0, carros[0]->player.posPlayerMotoristaFora);
    EXPECT_TRUE(painel->bntAbrirPortaMala->interactable);
    EXPECT_EQ(painel->bntLigarLed->interactable, carros[0]->sonsCarro.ledSomCarroInstalado);
    EXPECT_EQ(painel->porta3->activeSelf(), carros[0]->portas.qtdPortas == 4);
}

TEST_F(Entrar, TheDriverSeatOffersTheDriveButtonInsteadOfTheJump) {
    GameController& gc = *gcs[0];
    irAte(0, carros[0]->player.posPlayerMotoristaFora);
    EXPECT_TRUE(Mostrado(gc.auxCarro.bntEntrarCarro->gameObject()));
    EXPECT_FALSE(Mostrado(gc.playerComponentes.bntJump));
    EXPECT_FALSE(gc.playerComponentes.playerCharacter->podePular);
    EXPECT_EQ(gc.idNetworkViewCarro, carros[0]->netView->viewId());
    // Zero stands for no passenger seat, as those are numbered from 1.
    EXPECT_EQ(gc.carona.numCarona, 0);

    // Straight from one seat's trigger into another's, with no stop on open ground: leaving the
    // first must not wipe out what entering the second has just offered.
    irAte(0, carros[0]->player.posPlayerCaronaFora1);
    EXPECT_FALSE(Mostrado(gc.auxCarro.bntEntrarCarro->gameObject()));
    EXPECT_TRUE(Mostrado(gc.auxCarro.bntEntrarCarroCarona->gameObject()));

    // Car 0 stands at the origin, so this is 8 m from it and clear of its seats. The jump must
    // come back once no seat is near.
    como(0, [&] { personagens[0]->transform().setPosition({0, 0, -8}); });
    sala.frames(3);
    EXPECT_FALSE(Mostrado(gc.auxCarro.bntEntrarCarroCarona->gameObject()));
    EXPECT_TRUE(Mostrado(gc.playerComponentes.bntJump));
    EXPECT_TRUE(gc.playerComponentes.playerCharacter->podePular);
}

TEST_F(Entrar, TheDriverIsSeatedAndCarriedOnEveryPhoneAndWalksOutAgain) {
    GameController& gc = *gcs[0];
    ASSERT_TRUE(gc.camVeiculo);
    // Set to the other mode beforehand, so that the third-person check shows a real switch.
    gc.camVeiculo->mode = vehicle::VehicleCamera::Mode::FirstPerson;
    entrarComoMotorista(0);
    EXPECT_EQ(gc.camVeiculo->mode, vehicle::VehicleCamera::Mode::ThirdPerson) << "getting in starts behind the car";
    EXPECT_TRUE(gc.dentroCarro);
    EXPECT_TRUE(personagens[0]->bancoMotorista);
    EXPECT_TRUE(carros[0]->carro.playerDentroCarro);
    EXPECT_TRUE(Mostrado(gc.canvasCarro));
    EXPECT_FALSE(Mostrado(gc.playerComponentes.canvasPlayer));
    // Joins after the driver sat down, so it saw none of the events and can know of the seat only
    // from what the room hands to newcomers.
    TelefoneConteudo& tarde = sala.entrar();
    sala.frames(10);
    for (std::size_t t = 0; t < 3; ++t) {
        // Phones 0 and 1 come from the fixture, and t = 2 stands for the late joiner.
        SCOPED_TRACE(t);
        TelefoneConteudo& telefone = t < 2 ? sala.telefone(t) : tarde;
        Carro& carro = *sala.copia<Carro>(telefone, carros[0]->netView->viewId());
        PersonagemController& p = *sala.copia<PersonagemController>(telefone, personagens[0]->viewId());
        // Both sides come from the same phone, since each world has its own chassis object to hang
        // the character on.
        EXPECT_EQ(p.transform().parent(), &carro.chassiCarro->transform());
        EXPECT_FALSE(p.personagem.playerCharacter->enabled());
        // The character's hand target hangs from the car's, so the hands follow the car as it
        // moves.
        EXPECT_EQ(p.ik.HandIKL->transform().parent(), &carro.ik.HandIKL->transform());
        EXPECT_FALSE(carro.gameObject().getComponent<engine::Rigidbody>()->isKinematic) << "released once seated";
    }

    sairComoMotorista(0);
    EXPECT_FALSE(gc.dentroCarro);
    EXPECT_FALSE(personagens[0]->bancoMotorista);
    EXPECT_TRUE(Mostrado(gc.playerComponentes.canvasPlayer));
    // Position is compared within a millimetre on the driver's own phone. The loop after it checks
    // on both phones that the character is off the chassis and in control of itself again, and
    // that the car is not left frozen.
    EXPECT_LT(engine::Vector3::distance(personagens[0]->transform().position(),
                                        carros[0]->player.posPlayerMotoristaFora->transform().position()),
              1e-3f);
    for (std::size_t t = 0; t < 2; ++t) {
        PersonagemController& p = personagemEm(t, 0);
        EXPECT_EQ(p.transform().parent(), nullptr);
        EXPECT_TRUE(p.personagem.playerCharacter->enabled());
        EXPECT_FALSE(carroEm(t, 0).gameObject().getComponent<engine::Rigidbody>()->isKinematic);
    }
}

TEST_F(Entrar, ASecondEntryDoesNotBindTheHandsAgain) {
    entrarComoMotorista(0);
    sairComoMotorista(0);
    // Puts the hand targets back under the character by hand, so that a second binding would show
    // as a changed parent.
    como(0, [&] { gcs[0]->RemoveIKCarro(); });
    EXPECT_EQ(personagens[0]->ik.HandIKL->transform().parent(), &personagens[0]->playerIKs->transform());
    entrarComoMotorista(0);
    EXPECT_TRUE(gcs[0]->dentroCarro);
    // One call over two entries: the first entry sent it and the second added none. The parent
    // check after it confirms that nothing was bound locally either.
    EXPECT_EQ(enviadas(0, "SetIKCarroNetWork"), 1u);
    EXPECT_EQ(personagens[0]->ik.HandIKL->transform().parent(), &personagens[0]->playerIKs->transform());
}

TEST_F(Entrar, InFirstPersonTheBodyShowsWhileSeatedAndHidesOnFoot) {
    // Two presses lead to camera 3, the one in which the character's own body is hidden. The
    // assertion after them guards that, or the checks on the body would mean nothing.
    como(0, [&] {
        gcs[0]->PlayerMudarCamera();
        gcs[0]->PlayerMudarCamera();
    });
    ASSERT_EQ(gcs[0]->playerComponentes.numCamera, 3);
    const engine::Renderer& corpo = *personagens[0]->personagem.personagemSkined;
    EXPECT_FALSE(corpo.enabled());
    entrarComoMotorista(0);
    EXPECT_TRUE(corpo.enabled());
    sairComoMotorista(0);
    EXPECT_FALSE(corpo.enabled());

    // The same again as a passenger in phone 1's car, since that way in and out runs through
    // different controller calls than the driver's.
    entrarComoCarona(0, 1, 1);
    EXPECT_TRUE(corpo.enabled());
    sairComoCarona(0, 1);
    EXPECT_FALSE(corpo.enabled());
}

// Each passenger seat: the clip that plays, the door that moves on the ridden car,
// and the seat hidden from everybody while taken.
TEST_F(Entrar, EachSeatOpensItsOwnDoorAndIsHiddenWhileTaken) {
    // The expected result for one seat. Seats 1 and 3 share an animation but not a door, so the
    // animation alone would not tell them apart.
    struct Caso {
        int banco;
        const char* animacao;
        const char* porta;
    };
    const Caso casos[] = {
        {1, "EntrarCarroCaronaDireita", "portaFR"},
        {2, "EntrarCarroCaronaEsquerda", "portaRL"},
        {3, "EntrarCarroCaronaDireita", "portaRR"},
    };
    const char* portas[] = {"portaFR", "portaRL", "portaRR"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        entrarComoCarona(1, 0, c.banco);
        EXPECT_TRUE(gcs[1]->dentroCarroCarona);
        EXPECT_TRUE(personagens[1]->personagem.playerAnimator->getBool(c.animacao));
        for (std::size_t t = 0; t < 2; ++t) {
            Carro& carro = carroEm(t, 0);
            // Every passenger door is checked for every seat: exactly the expected one may be
            // open, so a seat that opens a neighbour's door fails as well.
            for (const char* porta : portas)
                EXPECT_EQ(carro.carro.animatorCarro->getBool(porta), std::string(porta) == c.porta) << porta;
            EXPECT_FALSE(PontoFora(carro, c.banco)->activeSelf()) << "nobody can take it";
            EXPECT_EQ(personagemEm(t, 1).transform().parent(), &carro.chassiCarro->transform());
        }
        // Also resets the car for the next case, which expects the other doors shut and this seat
        // free.
        sairComoCarona(1, c.banco);
        EXPECT_FALSE(gcs[1]->dentroCarroCarona);
        for (std::size_t t = 0; t < 2; ++t) {
            Carro& carro = carroEm(t, 0);
            EXPECT_FALSE(carro.carro.animatorCarro->getBool(c.porta)) << "closed on the way out";
            EXPECT_TRUE(PontoFora(carro, c.banco)->activeSelf()) << "free again";
            EXPECT_EQ(personagemEm(t, 1).transform().parent(), nullptr);
            EXPECT_FALSE(carro.gameObject().getComponent<engine::Rigidbody>()->isKinematic);
        }
    }
}

TEST_F(Entrar, ALateJoinerSeesSeatedCharactersInTheirCarAndTakenSeatsHidden) {
    entrarComoMotorista(0);
    entrarComoCarona(1, 0, 2);
    TelefoneConteudo& tarde = sala.entrar();
    sala.frames(10);
    Carro& carro = *sala.copia<Carro>(tarde, carros[0]->netView->viewId());
    // Both characters belong in car 0, even though character 1 owns car 1: the parent has to come
    // from the car ridden, not from the car owned.
    for (std::size_t dono : {0u, 1u}) {
        PersonagemController& p = *sala.copia<PersonagemController>(tarde, personagens[dono]->viewId());
        EXPECT_EQ(p.transform().parent(), &carro.chassiCarro->transform()) << dono;
        EXPECT_FALSE(p.result_AtiDesatiCharacter) << dono;
    }
    // One hidden and one shown: the newcomer must get the state seat by seat, not for the whole
    // car.
    EXPECT_FALSE(carro.player.posPlayerCaronaFora2->activeSelf());
    EXPECT_TRUE(carro.player.posPlayerCaronaFora1->activeSelf());
}

TEST_F(Entrar, ASeatIsFreeAgainOnEveryPhoneWhenItsPassengerLeavesTheRoom) {
    entrarComoCarona(1, 0, 3);
    ASSERT_FALSE(carros[0]->player.posPlayerCaronaFora3->activeSelf());
    sala.telefone(1).rede().leaveRoom(false);
    sala.frames(10);
    // The passenger left without any exit sequence, so the departure alone has to free the seat.
    // Both the marker and the recorded occupant are checked, because one could be reset without
    // the other.
    EXPECT_TRUE(carros[0]->player.posPlayerCaronaFora3->activeSelf());
    EXPECT_EQ(carros[0]->gameObject().getComponent<game::OcupantesCarona>()->Ocupante(3),
              game::OcupantesCarona::kLivre);
    // A claim left behind in the room would hide the seat again for whoever joins next.
    TelefoneConteudo& tarde = sala.entrar();
    sala.frames(10);
    EXPECT_TRUE(sala.copia<Carro>(tarde, carros[0]->netView->viewId())->player.posPlayerCaronaFora3->activeSelf());
}

TEST_F(Entrar, APassengerWhoLeavesTheRoomOnTheWayInLetsTheCarGoOnEveryPhone) {
    Carro& carro = carroEm(1, 0);
    irAte(1, carro.player.posPlayerCaronaFora2);
    // Pressed, but no clip event follows, so the passenger stays halfway in with the car frozen.
    // The events that would release it can never come after the passenger has left.
    como(1, [&] { gcs[1]->EntrarCarroCarona(); });
    sala.frames(5);
    auto congelado = [&] { return carros[0]->gameObject().getComponent<engine::Rigidbody>()->isKinematic; };
    ASSERT_TRUE(congelado()) << "the car stands still while its passenger gets in";
    sala.telefone(1).rede().leaveRoom(false);
    sala.frames(10);
    EXPECT_FALSE(congelado()) << "its owner can drive it again";
    EXPECT_TRUE(carros[0]->player.posPlayerCaronaFora2->activeSelf());
}

// Phone 1 rides in or on phone 0's car when the car goes: phone 0 leaves the room,
// car and all, or destroys its car itself.
struct CarroQueVai {
    // True for a rider who stands on the car through SerCarona, false for a passenger in seat 2.
    bool emPe;
    // True when the owner destroys the car and stays in the room, false when the owner leaves and
    // the car goes too.
    bool destruido;
};

class CarroQueSai : public Entrar, public ::testing::WithParamInterface<CarroQueVai> {};

TEST_P(CarroQueSai, PutsWhoRodeInItOrOnItBackOnFootOnEveryPhone) {
    const auto [emPe, destruido] = GetParam();
    if (emPe) {
        // The offer comes first because it carries the car's id, and SerCarona itself takes none.
        como(1, [&] { gcs[1]->MostrarBotaoSerCarona(carros[0]->netView->viewId()); });
        como(1, [&] { gcs[1]->SerCarona(); });
        sala.frames(3);
    } else {
        entrarComoCarona(1, 0, 2);
        ASSERT_TRUE(gcs[1]->dentroCarroCarona);
    }
    // Without a parent at this point, the null parent expected at the end would prove nothing.
    ASSERT_NE(personagens[1]->transform().parent(), nullptr);
    // Copied before the car goes: if the character went with it, the pointer in personagens could
    // no longer be read.
    const std::int32_t quem = personagens[1]->viewId();
    if (destruido)
        como(0, [&] { sala.telefone(0).rede().destroy(carros[0]->gameObject()); });
    else
        sala.telefone(0).rede().leaveRoom(false);
    sala.frames(30);
    // Looked up afresh by id, so a character destroyed along with the car shows up as null instead
    // of a stale pointer.
    auto* proprio = sala.copia<PersonagemController>(sala.telefone(1), quem);
    ASSERT_NE(proprio, nullptr) << "the rider's own character went with the car";
    EXPECT_EQ(proprio->transform().parent(), nullptr);
    EXPECT_FALSE(gcs[1]->dentroCarroCarona);
    // Phone 0 is still in the room only in this case, so only here does it have a copy of the
    // rider to check.
    if (destruido) {
        auto* visto = sala.copia<PersonagemController>(sala.telefone(0), quem);
        ASSERT_NE(visto, nullptr) << "the car's owner lost its copy of the rider";
        EXPECT_EQ(visto->transform().parent(), nullptr);
    }
    TelefoneConteudo& tarde = sala.entrar();
    sala.frames(10);
    auto* visto = sala.copia<PersonagemController>(tarde, quem);
    ASSERT_NE(visto, nullptr) << "a late joiner sees the rider";
    EXPECT_EQ(visto->transform().parent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Entrar, CarroQueSai,
                         ::testing::Values(CarroQueVai{false, false}, CarroQueVai{true, false},
                                           CarroQueVai{false, true}, CarroQueVai{true, true}),
                         [](const auto& info) {
                             // Joins both flags into one name per case: {true, false} becomes
                             // StandingRiderOfACarThatLeaves. The test framework needs the names
                             // unique and free of spaces.
                             return std::string(info.param.emPe ? "StandingRider" : "Passenger") +
                                    (info.param.destruido ? "OfACarItsOwnerDestroys" : "OfACarThatLeaves");
                         });

class EntrarTres : public Entrar {
protected:
    EntrarTres() : Entrar(3) {}
};

// Phone 2 neither owns phone 0's car nor sits in it: what it says of that car, its
// seats and its passenger's seat acts nowhere. Phone 1 sits in seat 2 meanwhile.
TEST_F(EntrarTres, CallsForAnotherPlayersCarFromSomeoneNotInItAreRefused) {
    entrarComoCarona(1, 0, 2);
    const std::int32_t idCarro = carros[0]->netView->viewId();
    struct Caso {
        const char* nome;
        // Run on phone 2 with its own car and character. The car object is just the way to send:
        // the target is the id passed along or, where none is passed, the one held by the
        // controller.
        std::function<void(Carro&, PersonagemController&)> enviar;
        std::function<bool(Carro&, PersonagemController&)> agiu;  // on a phone's copies of car 0 and of phone 2's character
    };
    // Mind the flags. False passed to AtivarDesativarIsKinematick freezes the car, as the
    // passenger's call at the end shows, while true passed to AtivarDesativarCarona frees the
    // seat. Each check is false before its call, because phone 1 sits in seat 2 with the door open
    // and the car released.
    const Caso casos[] = {
        {"freeze", [&](Carro& meu, PersonagemController&) { meu.AtivarDesativarIsKinematick(false, idCarro); },
         [](Carro& c, PersonagemController&) { return c.gameObject().getComponent<engine::Rigidbody>()->isKinematic; }},
        {"free the taken seat", [&](Carro& meu, PersonagemController&) { meu.AtivarDesativarCarona(2, true, idCarro); },
         [](Carro& c, PersonagemController&) { return c.player.posPlayerCaronaFora2->activeSelf(); }},
        {"close the rear-left door the passenger opened",
         [&](Carro& meu, PersonagemController&) { meu.AbrirFecharPortaRL(false); },
         [](Carro& c, PersonagemController&) { return !c.carro.animatorCarro->getBool("portaRL"); }},
        {"sit in it", [&](Carro&, PersonagemController& eu) { eu.SetParentCarroCarona(); },
         [](Carro& c, PersonagemController& p) { return p.transform().parent() == &c.chassiCarro->transform(); }},
    };
    // The door and the sitting calls take no car id, so phone 2's controller is pointed at car 0.
    // Otherwise they would not be aimed at that car and their refusal would show nothing.
    como(2, [&] { gcs[2]->idNetworkViewCarro = idCarro; });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        como(2, [&] { c.enviar(*carros[2], *personagens[2]); });
        sala.frames(3);
        for (std::size_t t = 0; t < 3; ++t)
            EXPECT_FALSE(c.agiu(carroEm(t, 0), personagemEm(t, 2))) << "phone " << t;
    }
    // Shows that a call did arrive and was turned down by the receiver, not merely that nothing
    // happened.
    EXPECT_TRUE(sala.telefone(0).log().contains("which is not the sender's"));

    // The passenger's own word does move them.
    como(1, [&] { carros[1]->AtivarDesativarIsKinematick(false, idCarro); });
    sala.frames(3);
    for (std::size_t t = 0; t < 3; ++t)
        EXPECT_TRUE(carroEm(t, 0).gameObject().getComponent<engine::Rigidbody>()->isKinematic) << "phone " << t;
}

// A late joiner's copy of phone 0's car shows every door as phone 0 has it.
void PortasComoODono(Carro& dono, Carro& copia) {
    for (const char* porta : {"portaFL", "portaFR", "portaRL", "portaRR"})
        EXPECT_EQ(copia.carro.animatorCarro->getBool(porta), dono.carro.animatorCarro->getBool(porta)) << porta;
    // The rear-left door also has a state field beside the animator's flag, and the two could
    // drift apart, so both are compared.
    EXPECT_EQ(copia.portas.portaRL, dono.portas.portaRL);
}

TEST_F(EntrarTres, APassengersDoorAfterTheOwnersHudFlipReachesALateJoinerAsTheOwnerHasIt) {
    // Unlocks the doors first, then flips door 3, which is portaRL, the same door seat 2 uses. It
    // now stands open through the owner's flip, before the passenger opens and shuts it with calls
    // of its own. A newcomer has to end up with the outcome of both senders' calls.
    como(0, [&] {
        carros[0]->travarPortaCarro = false;
        carros[0]->AbrirFecharPortas(3);
    });
    sala.frames(3);
    entrarComoCarona(1, 0, 2);
    sairComoCarona(1, 2);
    ASSERT_FALSE(carros[0]->carro.animatorCarro->getBool("portaRL")) << "the passenger shut it on the way out";
    TelefoneConteudo& tarde = sala.entrar();
    sala.frames(10);
    PortasComoODono(*carros[0], *sala.copia<Carro>(tarde, carros[0]->netView->viewId()));
    EXPECT_TRUE(sala.copia<Carro>(tarde, carros[0]->netView->viewId())->player.posPlayerCaronaFora2->activeSelf());
}

// However a passenger goes while the door it opened stands open, the door stays
// open on every phone, and a late joiner sees it so.
class PassageiroQueSome : public EntrarTres, public ::testing::WithParamInterface<std::string> {};

TEST_P(PassageiroQueSome, LeavesTheDoorItOpenedAsEverybodySawIt) {
    entrarComoCarona(1, 0, 2);
    ASSERT_TRUE(carros[0]->carro.animatorCarro->getBool("portaRL"));
    // The trailing underscore keeps the name apart from the fixture's como().
    const std::string como_ = GetParam();
    if (como_ == "leaves") {
        sala.telefone(1).rede().leaveRoom(false);
    } else if (como_ == "drops") {
        sala.cair(1);
    } else {
        // Phone 0 removes the passenger itself. Closing connections has to be allowed first, and
        // the assertion makes sure the request was accepted.
        net::NetworkClient& mestre = sala.telefone(0).rede();
        mestre.setCloseConnectionAllowed(true);
        ASSERT_TRUE(mestre.closeConnection(sala.telefone(1).rede().localActor()));
    }
    sala.frames(10);
    // Phone 1 is gone, so only the two that remain are asked.
    for (std::size_t t : {0u, 2u}) EXPECT_TRUE(carroEm(t, 0).carro.animatorCarro->getBool("portaRL")) << t;
    TelefoneConteudo& tarde = sala.entrar();
    sala.frames(10);
    Carro& visto = *sala.copia<Carro>(tarde, carros[0]->netView->viewId());
    // The two things the passenger left behind part ways here: the door keeps its last state,
    // while the claim on the seat disappears.
    PortasComoODono(*carros[0], visto);
    EXPECT_TRUE(visto.player.posPlayerCaronaFora2->activeSelf()) << "the seat went with its passenger";
}

// The values double as test names, so they must stay plain letters. Any value other than the first
// two takes the removal branch.
INSTANTIATE_TEST_SUITE_P(Entrar, PassageiroQueSome, ::testing::Values("leaves", "drops", "isRemoved"),
                         [](const auto& info) { return info.param; });

TEST_F(Entrar, AHudDoorPressedThousandsOfTimesKeepsItsShareSmallAndStillWorks) {
    const std::int32_t eu = sala.telefone(0).rede().localActor();
    como(0, [&] { carros[0]->travarPortaCarro = false; });
    // Past what a share of the room's buffer would hold if every press stayed.
    for (int i = 0; i < 5001; ++i) {
        como(0, [&] {
            carros[0]->AbrirFecharPortas(3);
            // Door 1 gets one press fewer: 5000 flips leave it shut as it began, while 5001 leave
            // door 3 open. An odd and an even count tell a lost press from a working one.
            if (i < 5000) carros[0]->AbrirFecharPortas(1);
        });
        // Steps the room once every 50 rounds, so presses go out in bursts of about a hundred
        // without a frame for each.
        if (i % 50 == 0) sala.frames(1);
    }
    sala.frames(5);
    // Over ten thousand presses must leave fewer than 64 entries. The share counts everything
    // phone 0 has in the buffer, not just its doors.
    EXPECT_LT(sala.room()->buffer.share(eu).entries, 64u);
    for (std::size_t t = 0; t < 2; ++t) {
        EXPECT_TRUE(carroEm(t, 0).carro.animatorCarro->getBool("portaRL")) << "the last press worked, phone " << t;
        EXPECT_FALSE(carroEm(t, 0).carro.animatorCarro->getBool("portaFL")) << t;
    }
    TelefoneConteudo& tarde = sala.entrar();
    sala.frames(10);
    PortasComoODono(*carros[0], *sala.copia<Carro>(tarde, carros[0]->netView->viewId()));
}

// Phones 1 and 2 press the ride button at seat 2 of phone 0's car in the same frame.
TEST_F(EntrarTres, OfTwoClaimsOnOneSeatTheLoserLearnsItAndStaysOnFoot) {
    // Both are in place before either presses, so each phone still shows the seat as free.
    for (std::size_t i : {1u, 2u}) irAte(i, carroEm(i, 0).player.posPlayerCaronaFora2);
    // No frame runs between the two presses, so neither phone can have heard of the other's claim.
    // The frames after them let the room settle on one winner.
    como(1, [&] { gcs[1]->EntrarCarroCarona(); });
    como(2, [&] { gcs[2]->EntrarCarroCarona(); });
    sala.frames(5);
    evento(1, "AbrirPortaCaronaL");
    evento(1, "SETENTERCARONA");
    andando(1);
    evento(1, "EntrarCarona");
    EXPECT_TRUE(gcs[1]->dentroCarroCarona);
    EXPECT_FALSE(gcs[2]->entrandoCarona || gcs[2]->dentroCarroCarona) << "the loser is back on foot";
    EXPECT_FALSE(personagens[2]->bancoPassageiro);
    EXPECT_TRUE(sala.telefone(2).log().contains("went to another player first"));
    // A losing claim left in the buffer would be replayed to later joiners, who might then seat
    // the wrong player.
    const std::int32_t perdedor = sala.telefone(2).rede().localActor();
    for (const auto& e : sala.room()->buffer)
        EXPECT_FALSE(e.sender == perdedor && e.method == "AtivarDesativarCaronaNetwork") << "its claim was withdrawn";
    TelefoneConteudo& tarde = sala.entrar();
    sala.frames(10);
    // The newcomer is asked along with the three who were there: all four must name the same
    // occupant, whatever order the claims reached them in.
    for (TelefoneConteudo* t : {&sala.telefone(0), &sala.telefone(1), &sala.telefone(2), &tarde}) {
        Carro& c = *sala.copia<Carro>(*t, carros[0]->netView->viewId());
        const auto* ocupantes = c.gameObject().getComponent<game::OcupantesCarona>();
        EXPECT_EQ(ocupantes->Ocupante(2), sala.telefone(1).rede().localActor()) << t->mundo().name();
        EXPECT_FALSE(c.player.posPlayerCaronaFora2->activeSelf()) << t->mundo().name();
        EXPECT_EQ(sala.copia<PersonagemController>(*t, personagens[1]->viewId())->transform().parent(),
                  &c.chassiCarro->transform())
            << t->mundo().name();
        EXPECT_NE(sala.copia<PersonagemController>(*t, personagens[2]->viewId())->transform().parent(),
                  &c.chassiCarro->transform())
            << t->mundo().name();
    }
}

// A seat is taken only by who stands by it and holds no other seat.
TEST_F(EntrarTres, ASeatClaimFromAfarOrFromAnotherSeatIsRefusedEverywhere) {
    const std::int32_t car0 = carros[0]->netView->viewId(), car2 = carros[2]->netView->viewId();
    entrarComoCarona(1, 0, 2);
    irAte(2, carros[2]->player.posPlayerMotoristaFora);
    // Who sends the claim, for which seat, and the view id of the car it names.
    struct Caso {
        const char* oque;
        std::size_t quem;
        int banco;
        std::int32_t carro;
    };
    const Caso casos[] = {
        {"phone 2 from its own car, 10 m away", 2, 1, car0},
        {"phone 1 from seat 2 into seat 3", 1, 3, car0},
        {"phone 1 from seat 2 into another car", 1, 1, car2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        // False claims the seat. The call is made directly, without trigger or button, so what is
        // tested is the refusal of the claim itself and not the HUD hiding the option.
        como(c.quem, [&] { carros[c.quem]->AtivarDesativarCarona(c.banco, false, c.carro); });
        sala.frames(5);
        for (std::size_t t = 0; t < 3; ++t) {
            Carro& alvo = *sala.copia<Carro>(sala.telefone(t), c.carro);
            // Read on every phone, the sender's included, so a claimant may not believe in a seat
            // that the others deny it.
            EXPECT_EQ(alvo.gameObject().getComponent<game::OcupantesCarona>()->Ocupante(c.banco),
                      game::OcupantesCarona::kLivre)
                << "phone " << t;
            EXPECT_TRUE(PontoFora(alvo, c.banco)->activeSelf()) << "phone " << t;
        }
    }
    EXPECT_TRUE(gcs[1]->dentroCarroCarona) << "the seat it holds is still its own";
}

TEST_F(Entrar, ARiderKeepsTheSeatsCarApart) {
    const std::int32_t idCarro0 = carros[0]->netView->viewId();
    irAte(1, carroEm(1, 0).player.posPlayerCaronaFora1);
    ASSERT_EQ(gcs[1]->idNetworkViewCarro, idCarro0);
    // An offer to ride on car 1 arrives while the character stands at a seat of car 0. The two
    // cars are kept separately, or the seat's calls would go to the wrong one.
    como(1, [&] { gcs[1]->MostrarBotaoSerCarona(carros[1]->netView->viewId()); });
    EXPECT_EQ(gcs[1]->idNetworkViewCarro, idCarro0) << "the seat's car stays the one the passenger doors name";
    // The later offer replaces the earlier one, so SerCarona must put the rider on car 0 and not
    // on car 1.
    como(1, [&] { gcs[1]->MostrarBotaoSerCarona(idCarro0); });
    como(1, [&] { gcs[1]->SerCarona(); });
    sala.frames(3);
    for (std::size_t t = 0; t < 2; ++t)
        EXPECT_EQ(personagemEm(t, 1).transform().parent(), &carroEm(t, 0).chassiCarro->transform());
    TelefoneConteudo& tarde = sala.entrar();
    sala.frames(10);
    EXPECT_EQ(sala.copia<PersonagemController>(tarde, personagens[1]->viewId())->transform().parent(),
              &sala.copia<Carro>(tarde, idCarro0)->chassiCarro->transform())
        << "a late joiner sees the rider on the car";
    EXPECT_TRUE(Mostrado(gcs[1]->sairCarona));
    como(1, [&] { gcs[1]->DeixarDeSerCarona(); });
    sala.frames(3);
    // Read on phone 0, which shows that getting off reached the others too.
    EXPECT_EQ(personagemEm(0, 1).transform().parent(), nullptr);
    EXPECT_FALSE(Mostrado(gcs[1]->sairCarona));
}

TEST_F(Entrar, AnotherCarsSeatCrossedOnTheWayOutTakesNothingOver) {
    entrarComoCarona(1, 0, 2);
    // Starts the exit but fires none of its events, so the passenger is still on the way out
    // during the next step.
    como(1, [&] { gcs[1]->SairCarroCarona(); });
    // Walking out, the passenger crosses its own car's front passenger seat.
    irAte(1, carros[1]->player.posPlayerCaronaFora1);
    // The controller must go on naming the seat being left. Had car 1 and seat 1 taken over, the
    // end of the exit would free that seat and leave seat 2 of car 0 hidden.
    EXPECT_EQ(gcs[1]->idNetworkViewCarro, carros[0]->netView->viewId());
    EXPECT_EQ(gcs[1]->carona.numCarona, 2);
    EXPECT_FALSE(Mostrado(gcs[1]->auxCarro.bntEntrarCarroCarona->gameObject()));
    evento(1, "SETEXITCARONA");
    andando(1);
    evento(1, "SairCarona");
    sala.frames(5);
    EXPECT_TRUE(carroEm(0, 0).player.posPlayerCaronaFora2->activeSelf()) << "the seat it left is free";
}

}  // namespace
