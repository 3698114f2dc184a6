// The in-game controller: what it binds at start, the HUD commands reaching the own
// car and its copies, the greyed buttons, the beacon cycle, the far planes, the
// exit buttons and the lost ride of the housekeeping, the slider panels and the
// keys it stores.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/TouchControls.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/GameController.h"
#include "net/WireCodec.h"
#include "scenes/GameControllerCena.h"
#include "scenes/SalaMapaNovo.h"
#include "support/TelefoneConteudo.h"
#include "vehicle/VehicleController.h"

namespace {

using game::Carro;
using game::GameController;
using game::PersonagemController;
using garagem_test::SalaConteudo;
using garagem_test::TelefoneConteudo;

constexpr int kLeticia = 1;
constexpr int kSedanzinho = 0;

// A room of phones where the first one plays: its character and car exist before
// the game controller starts, as the room controller leaves them.
struct Jogo {
    // The skin is saved before the character is built, and the character and car exist before the
    // controller, which binds to them when it starts. Two phones are the default, so the second
    // holds a copy of the car to compare with the owner's.
    explicit Jogo(int telefones = 2, int idPlayer = kLeticia, int skinPersonagem = 0) : sala(telefones) {
        dono().save().SetSkinPersonagem(idPlayer, skinPersonagem);
        personagem = &sala.criarPersonagem(dono(), idPlayer);
        carro = &sala.criarCarro(dono(), kSedanzinho);
        gc = &scenes::CriarGameController(dono().mundo());
        // These frames let the controller start, so the bindings are in place when a test begins.
        // Frame counts in the tests therefore don't begin at zero, which is why the timed ones
        // align themselves with ateMultiplo.
        sala.frames(3);
    }

    TelefoneConteudo& dono() { return sala.telefone(0); }
    // The returned scope has to be kept in a local variable: as an unnamed temporary it would end
    // with its own statement, before the calls that depend on it. Phone 0 is the one whose world
    // it selects.
    engine::World::Scope escopo() { return engine::World::Scope(dono().mundo()); }
    std::int64_t frame() { return dono().mundo().clock().frameCount(); }
    // Runs until the owner's next frame whose number is a multiple of `n` has run.
    void ateMultiplo(std::int64_t n) {
        // Stepping comes before the test, so a call made on frame 25 with n = 25 runs on to frame
        // 50 instead of returning at once. From frame 3 it would stop at 25. Zero is not a valid
        // n, as the remainder would be undefined.
        sala.frames();
        while (frame() % n != 0) sala.frames();
    }
    // The arguments of the room's buffered calls of that name, in sending order.
    std::vector<std::vector<net::NetValue>> buffer(const std::string& metodo) {
        // Messages that don't decode and those that are not remote calls are skipped, so the
        // result is empty when nothing matches. The view a call belongs to is not compared: with
        // two cars in the room, calls of the same name from both would be listed together.
        std::vector<std::vector<net::NetValue>> args;
        for (const auto& b : sala.room()->buffer) {
            net::Decoded d = net::decode(b.message);
            if (!d.message) continue;
            if (auto* rpc = std::get_if<net::msg::RpcArrived>(&*d.message))
                if (rpc->method == metodo) args.push_back(rpc->args);
        }
        return args;
    }
    // Finds the own car as another phone sees it, by the view id that the original and its copies
    // share. Callers have to check for null before using the result.
    Carro* copia(std::size_t telefone) {
        return sala.copia<Carro>(sala.telefone(telefone), carro->netView->viewId());
    }

    // The room holds the phones whose worlds contain the objects below. The raw pointers own
    // nothing and are good only as long as the room lives and the object has not been destroyed.
    SalaConteudo sala;
    PersonagemController* personagem = nullptr;
    Carro* carro = nullptr;
    GameController* gc = nullptr;
};

// An unset reference counts as hidden, so a false result alone doesn't prove that the object was
// bound. The object's own flag is read, so a shown object under a hidden parent still counts as
// shown.
bool Mostrado(const game::ObjetoHud& o) { return o && o->activeSelf(); }

// The comparisons are by identity: the controller has to hold the very objects of the own car and
// character, since a look-alike from another player would move the wrong camera or seat.
TEST(GameControllerInicio, BindsTheOwnCarAndCharacterToTheHudAndCameras) {
    Jogo jogo;
    auto escopo = jogo.escopo();
    GameController& gc = *jogo.gc;
    EXPECT_EQ(GameController::instance(), &gc);

    EXPECT_EQ(gc.carro.get(), &jogo.carro->gameObject());
    EXPECT_EQ(gc.posPlayer, jogo.carro->player.posPlayerMotoristaFora);
    EXPECT_EQ(gc.posPlayerDentro, jogo.carro->player.posPlayerMotoristaDentro);
    EXPECT_EQ(gc.idNetworkViewCarro, jogo.carro->netView->viewId());
    EXPECT_EQ(gc.playerComponentes.player, jogo.personagem->personagem.player);
    EXPECT_EQ(gc.playerCamVisao1->follow, jogo.personagem->cameraAux.seguir01);
    EXPECT_EQ(gc.playerCamVisao1->lookAt, jogo.personagem->cameraAux.focus01);
    EXPECT_EQ(gc.playerCamVisao2->follow, jogo.personagem->cameraAux.seguir02);
    EXPECT_EQ(gc.playerCamVisao3->follow, jogo.personagem->cameraAux.camPrimeiraPessoa);
    EXPECT_EQ(gc.ik.LegPoleR, jogo.personagem->ik.LegPoleR);
    // Hanging the listener on the character makes the point of hearing move with the body rather
    // than with whichever camera is showing.
    EXPECT_EQ(gc.playerComponentes.audioListner->transform().parent(), &jogo.personagem->transform());

    // Nobody is sitting in the car yet, so its part of the HUD starts hidden while the character's
    // glasses button is available.
    EXPECT_FALSE(Mostrado(gc.canvasCarro));
    EXPECT_FALSE(Mostrado(gc.auxCarro.infoCarro));
    EXPECT_FALSE(Mostrado(gc.velocidadeCarro));
    EXPECT_TRUE(Mostrado(gc.playerComponentes.bntOculos->gameObject()));
    EXPECT_EQ(jogo.dono().store().getInt(GameController::kNumPlayerMusica), 1);

    // The fade shows for 3 s from the start.
    EXPECT_TRUE(Mostrado(gc.fade));
    // 182 frames at 60 per second are about 3.03 s, which is past the limit even without counting
    // the three frames the fixture has already run.
    jogo.sala.frames(60 * 3 + 2);
    EXPECT_FALSE(Mostrado(gc.fade));
}

// The counterpart of the start test, where the same character in skin 0 does show the button. The
// skin goes in through the fixture because the button is decided at start.
TEST(GameControllerInicio, HidesTheGlassesButtonForSkinTwo) {
    Jogo jogo(2, kLeticia, 2);
    auto escopo = jogo.escopo();
    EXPECT_FALSE(Mostrado(jogo.gc->playerComponentes.bntOculos->gameObject()));
}

TEST(GameControllerCameras, FarPlanesFollowTheQualityLevel) {
    struct Caso {
        int qualidade;
        float longe;
    };
    // Levels outside 0 to 3 keep the scene's 1000 m.
    const Caso casos[] = {{0, 500}, {1, 800}, {2, 1200}, {3, 1400}, {4, 1000}, {-1, 1000}};
    for (const Caso& caso : casos) {
        Jogo jogo(1);
        auto escopo = jogo.escopo();
        GameController& gc = *jogo.gc;
        // All four planes are set to 1000 by hand first. For levels 4 and -1 the expected 1000
        // then means the call left them alone, whatever the start had applied. The casts give the
        // braced list a single element type.
        for (engine::Camera* c : {static_cast<engine::Camera*>(gc.camCarro.get()),
                                  static_cast<engine::Camera*>(gc.playerCamVisao1.get()),
                                  static_cast<engine::Camera*>(gc.playerCamVisao2.get()),
                                  static_cast<engine::Camera*>(gc.playerCamVisao3.get())})
            c->farClipPlane = 1000;
        jogo.dono().save().SetQualidade(caso.qualidade);
        gc.FarClipCameras();
        SCOPED_TRACE(caso.qualidade);
        EXPECT_EQ(gc.camCarro->farClipPlane, caso.longe);
        EXPECT_EQ(gc.playerCamVisao1->farClipPlane, caso.longe);
        EXPECT_EQ(gc.playerCamVisao2->farClipPlane, caso.longe);
        EXPECT_EQ(gc.playerCamVisao3->farClipPlane, caso.longe);
    }
}

// Time is read from the world's clock, not from the wall, so the limits can be checked to the
// frame. The cases share one game, each starting once the button before it is usable again.
TEST(GameControllerBotoes, EachButtonIsGreyedForItsExactTime) {
    struct Caso {
        const char* nome;
        std::function<engine::Button*(GameController&)> botao;
        std::function<void(GameController&)> apertar;
        double segundos;
    };
    const Caso casos[] = {
        {"aerofolio", [](GameController& g) { return g.bntsCarro.bntAerofolio.get(); },
         [](GameController& g) { g.AbrirAerofolio(); }, 2},
        {"lona", [](GameController& g) { return g.bntsCarro.bntLona.get(); }, [](GameController& g) { g.AbrirLona(); },
         3},
        {"capota", [](GameController& g) { return g.bntsCarro.bntCapota.get(); },
         [](GameController& g) { g.AbrirCapota(); }, 3},
        {"teto solar", [](GameController& g) { return g.bntsCarro.bntTetoSolar.get(); },
         [](GameController& g) { g.AbrirTetoSolar(); }, 3},
        {"reboque", [](GameController& g) { return g.auxCaminhao.buttonUsarReboque.get(); },
         [](GameController& g) { g.UsarReboqueCaminhao(); }, 8.5},
        {"oculos", [](GameController& g) { return g.playerComponentes.bntOculos.get(); },
         [](GameController& g) { g.BotarTirarOculos(); }, 2},
    };
    Jogo jogo(1);
    engine::World& mundo = jogo.dono().mundo();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        double inicio = 0;
        {
            // The press and the reading of the start time happen with no frame in between, so the
            // measured time begins exactly at the press. Grey must show at once, not a frame
            // later.
            engine::World::Scope escopo(mundo);
            caso.apertar(*jogo.gc);
            inicio = mundo.clock().time();
            EXPECT_FALSE(caso.botao(*jogo.gc)->interactable);
        }
        // Still grey on the last frame before the time is up, usable on the first after.
        while (mundo.clock().time() + 1.0 / 60 < inicio + caso.segundos - 1e-4) {
            // For a 2 s button the loop ends after frame 119, at 1.983 s, because one more frame
            // would reach 2.0 s. The margin of 0.0001 s keeps rounding in the clock from demanding
            // grey on frame 120, which lands on the limit itself.
            jogo.sala.frames();
            ASSERT_FALSE(caso.botao(*jogo.gc)->interactable) << "at " << mundo.clock().time() - inicio << " s";
        }
        // The first of these frames lands on the limit, where rounding could go either way; the
        // second is clearly past it, at 2.017 s for a 2 s button.
        jogo.sala.frames(2);
        EXPECT_TRUE(caso.botao(*jogo.gc)->interactable);
    }
}

// The values are read from the room's buffer rather than from the car, so this checks what a
// player joining later would be sent.
TEST(GameControllerBotoes, BeaconSendsOneTwoZeroOne) {
    Jogo jogo;
    std::vector<std::int32_t> enviados;
    for (int i = 0; i < 4; ++i) {
        {
            auto escopo = jogo.escopo();
            jogo.gc->GiroFlex();
        }
        // The call has to travel to the room before its buffer is read; reading right after the
        // press could still give the previous value.
        jogo.sala.frames(3);
        // The room keeps the siren's latest value only.
        ASSERT_EQ(jogo.buffer("LigarGiroFlexNetwork").size(), 1u);
        enviados.push_back(std::get<std::int32_t>(jogo.buffer("LigarGiroFlexNetwork").back().at(0)));
    }
    // The fourth press is there for the wrap: after 0 the cycle goes on with 1 instead of staying
    // off.
    EXPECT_EQ(enviados, (std::vector<std::int32_t>{1, 2, 0, 1}));
}

// Commands are given on phone 0 while phone 1 is in the room, and phone 2 joins afterwards. Phone
// 1 gets them as they happen, phone 2 has to rebuild the state on joining.
TEST(GameControllerBotoes, HudCommandsReachTheOwnCarItsCopiesAndALateJoiner) {
    Jogo jogo;
    {
        auto escopo = jogo.escopo();
        GameController& gc = *jogo.gc;
        gc.LigarDesligarNeonCarro();
        // Argument 1 is the front-left door, as the check of portaFL below shows. The same open
        // door is what greys the enter button at the end of the test.
        gc.AbrirPortasCarro(1);
        gc.slideVidroCarro.VidroSliderRL->setValue(0.75f);
        gc.RegularVidrosCarro(3);
        gc.RegularVidrosCarro(5);
        gc.RegularVidrosCarro(0);
    }
    // The frames before the join let the commands reach the room first, so the third phone can't
    // have received them live. The frames after it give that phone time to create its copy of the
    // car.
    jogo.sala.frames(4);
    TelefoneConteudo& tarde = jogo.sala.entrar();
    jogo.sala.frames(6);
    (void)tarde;
    for (std::size_t t : {0u, 1u, 2u}) {
        SCOPED_TRACE(t);
        Carro* c = t == 0 ? jogo.carro : jogo.copia(t);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->portas.portaFL);
        // The late joiner is held to the door state only; the neon is compared on the two phones
        // that were present when it was switched.
        if (t < 2) {
            EXPECT_TRUE(c->neonCarro.neonCarroLigado);
        }
    }
    // Three window commands were sent but one entry remains, so the buffer doesn't grow with every
    // touch of a window control.
    EXPECT_EQ(jogo.buffer("RegularVidrosNetwork").size(), 1u);
    // The open front-left door locks the enter button on the owner's HUD.
    auto escopo = jogo.escopo();
    EXPECT_FALSE(jogo.gc->auxCarro.bntEntrarCarro->interactable);
}

// The button is shown only when the car stands, the front-left door is shut and the car is not on
// a tow truck. Each blocking condition is tried alone, so a failing row points at the rule that
// broke.
TEST(GameControllerManutencao, DriverExitButtonFollowsSpeedDoorTowTruckAndSeat) {
    struct Caso {
        const char* nome;
        float velocidade;  // m/s on the body
        bool portaFL;
        bool emCimaReboque;
        int numCarona;
        // The state before is the opposite of the expected one in every row, so a pass that did
        // nothing would fail. The limit itself counts as moving: 0.1 km/h hides the button, 0.09
        // km/h shows it.
        bool antes;
        bool depois;
    };
    const Caso casos[] = {
        {"standing, driver seat", 0, false, false, 0, false, true},
        {"moving at 0.1 km/h", 0.1f / 3.6f, false, false, 0, true, false},
        {"just below 0.1 km/h", 0.09f / 3.6f, false, false, 0, false, true},
        {"front-left door open", 0, true, false, 0, true, false},
        {"on a tow truck", 0, false, true, 0, true, false},
        // Off a tow truck the button is shown first, whatever the seat.
        {"passenger seat chosen", 0, false, false, 2, false, true},
        {"passenger seat chosen, moving", 1, false, false, 2, true, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Jogo jogo(1);
        auto escopo = jogo.escopo();
        // Starting on a multiple of 25 puts the next check exactly 25 frames away. The 24 frames
        // below must then leave the button untouched, and the one after them must change it.
        jogo.ateMultiplo(25);
        jogo.carro->gameObject().getComponent<engine::Rigidbody>()->velocity = {caso.velocidade, 0, 0};
        jogo.carro->portas.portaFL = caso.portaFL;
        jogo.carro->emCimaReboque = caso.emCimaReboque;
        jogo.gc->carona.numCarona = caso.numCarona;
        jogo.gc->botaoSairCarro->setActive(caso.antes);
        jogo.sala.frames(24);
        EXPECT_EQ(Mostrado(jogo.gc->botaoSairCarro), caso.antes) << "changed before the 25th frame";
        jogo.sala.frames();
        EXPECT_EQ(Mostrado(jogo.gc->botaoSairCarro), caso.depois);
    }
}

TEST(GameControllerManutencao, PlayerCountRefreshesOnEvery25thFrame) {
    Jogo jogo(3);
    auto escopo = jogo.escopo();
    jogo.ateMultiplo(25);
    EXPECT_EQ(jogo.gc->playerOn->text, "3");
    // The number of players stays at three, so a refresh would be invisible without clearing the
    // text. Empty after 24 frames and "3" after the 25th shows when it was rewritten.
    jogo.gc->playerOn->text.clear();
    jogo.sala.frames(24);
    EXPECT_EQ(jogo.gc->playerOn->text, "");
    jogo.sala.frames();
    EXPECT_EQ(jogo.gc->playerOn->text, "3");
}

// A passenger whose car disappears has to be put back on foot: the ride flag and its exit button
// go, the dance button returns, and the chosen camera stays.
TEST(GameControllerManutencao, LostRideIsNoticedWithin50FramesKeepingTheCameraMode) {
    Jogo jogo;
    Carro& outro = jogo.sala.criarCarro(jogo.sala.telefone(1), kSedanzinho);
    jogo.sala.frames(4);
    auto escopo = jogo.escopo();
    // The passenger rides the other player's car as it exists on this phone, so the local copy is
    // looked up by view id rather than using the original from the other world.
    Carro* montado = jogo.sala.copia<Carro>(jogo.dono(), outro.netView->viewId());
    ASSERT_NE(montado, nullptr);
    GameController& gc = *jogo.gc;
    gc.PlayerMudarCamera();
    gc.PlayerMudarCamera();  // first person
    // The ride is set up by hand with the state that boarding would leave, including the hidden
    // dance button, so its return below is a real change.
    gc.carona.carro = montado;
    gc.dentroCarroCarona = true;
    gc.botaoSairCarona->setActive(true);
    gc.playerComponentes.DanceButton->setActive(false);

    // A check has run by the multiple of 50 with the car still there, which rules out that the
    // ride is simply dropped after some time.
    jogo.ateMultiplo(50);
    EXPECT_TRUE(gc.dentroCarroCarona) << "the ride is still there";
    // From here the pointer montado must not be used. Fifty frames after a multiple of 50 include
    // the next check wherever in that span it falls.
    jogo.dono().mundo().destroy(montado->gameObject());
    jogo.sala.frames(50);
    EXPECT_FALSE(gc.dentroCarroCarona);
    EXPECT_FALSE(Mostrado(gc.botaoSairCarona));
    EXPECT_TRUE(Mostrado(gc.playerComponentes.DanceButton));
    // Camera 3 was reached by two presses from camera 1. Ending the ride must not reset it, nor
    // show the body, which would then block the first-person view.
    EXPECT_EQ(gc.playerComponentes.numCamera, 3);
    EXPECT_TRUE(Mostrado(gc.playerComponentes.VisaoCam03));
    EXPECT_FALSE(jogo.personagem->personagem.personagemSkined->enabled()) << "first person hides the body";
}

TEST(GameControllerPersonagem, CameraCycleShowsOneCameraAndHidesTheBodyInFirstPerson) {
    Jogo jogo(1);
    auto escopo = jogo.escopo();
    GameController& gc = *jogo.gc;
    // A reference, so each step of the loop reads the controller's current values; a copy would
    // keep those from before the first press.
    const game::PlayerComponentes& p = gc.playerComponentes;
    struct Passo {
        int numCamera;
        bool corpo;
    };
    // The game starts on camera 1, so the presses give 2, 3, 1, 2. The third step proves the wrap
    // and that the body comes back after first person.
    for (Passo passo : {Passo{2, true}, Passo{3, false}, Passo{1, true}, Passo{2, true}}) {
        gc.PlayerMudarCamera();
        SCOPED_TRACE(passo.numCamera);
        EXPECT_EQ(p.numCamera, passo.numCamera);
        EXPECT_EQ(Mostrado(p.VisaoCam01), passo.numCamera == 1);
        EXPECT_EQ(Mostrado(p.VisaoCam02), passo.numCamera == 2);
        EXPECT_EQ(Mostrado(p.VisaoCam03), passo.numCamera == 3);
        EXPECT_EQ(jogo.personagem->personagem.personagemSkined->enabled(), passo.corpo);
        // The hat is optional. When there is one it has to follow the body, or it would hang in
        // front of the first-person camera.
        if (jogo.personagem->chapeu) {
            EXPECT_EQ(jogo.personagem->chapeu->activeSelf(), passo.corpo);
        }
    }
}

// The rule is one-sided: opening the camera or suspension panel closes the others, while opening
// the trunk slider closes nothing. The presses are in an order that shows both directions.
TEST(GameControllerSliders, CameraAndSuspensionPanelsCloseEachOtherAndTheTrunkSlider) {
    Jogo jogo(1);
    auto escopo = jogo.escopo();
    GameController& gc = *jogo.gc;
    auto painel = [&] {
        return std::vector<bool>{Mostrado(gc.slidesCarro.slideAbrirPortaMala->gameObject()),
                                 Mostrado(gc.slidesCarro.slideFovCam), Mostrado(gc.slidesCarro.slidesSuspensao)};
    };
    using V = std::vector<bool>;  // trunk, camera, suspension
    gc.MostrarEscondeSlidePortaMala();
    EXPECT_EQ(painel(), (V{true, false, false}));
    gc.MostrarEscondeSlideFovCamera();
    EXPECT_EQ(painel(), (V{false, true, false}));
    gc.MostrarEscondeSlidePortaMala();
    EXPECT_EQ(painel(), (V{true, true, false})) << "the trunk slider leaves the others as they are";
    // Trunk and camera are both open at this point, so a single press has to close two panels. The
    // next press on the same button closes its own panel and opens nothing in its place.
    gc.MostrarEscondeSlideSuspensaoCarro();
    EXPECT_EQ(painel(), (V{false, false, true}));
    gc.MostrarEscondeSlideSuspensaoCarro();
    EXPECT_EQ(painel(), (V{false, false, false}));
    // The trunk's flag must be cleared whenever another panel hides its slider. Left set, it would
    // make the next trunk press close a slider that is already hidden instead of opening it.
    EXPECT_FALSE(gc.slidesCarro.abrirSlidePortaMala);
}

TEST(GameControllerSliders, SuspensionSlidersSetTheControllerAndStoreTheCarPart) {
    Jogo jogo(1);
    auto escopo = jogo.escopo();
    game::SaveController& save = jogo.dono().save();
    // Front and rear get different values, so swapping the axles or their storage keys would show.
    // Each value goes both to the vehicle controller and to the save under the car's id.
    jogo.gc->SetFrontSuspension(0.25f);
    jogo.gc->SetRearSuspension(0.3f);
    EXPECT_FLOAT_EQ(jogo.carro->carro.controladorVeiculo->frontSuspensionDistance(), 0.25f);
    EXPECT_FLOAT_EQ(jogo.carro->carro.controladorVeiculo->rearSuspensionDistance(), 0.3f);
    EXPECT_FLOAT_EQ(save.GetPecaFloat(kSedanzinho, save.Peca.suspensaoFrente), 0.25f);
    EXPECT_FLOAT_EQ(save.GetPecaFloat(kSedanzinho, save.Peca.suspensaoTras), 0.3f);
    jogo.gc->RegularDistanciaCamera(70);
    EXPECT_EQ(jogo.gc->playerCamVisao1->fieldOfView, 70);
}

TEST(GameControllerChaves, StoresTheMusicSourceAndThePendingReward) {
    Jogo jogo(1);
    auto escopo = jogo.escopo();
    jogo.gc->SetSomCarro(2);
    // The start stored 1 under this key, so reading 2 proves that the call wrote it.
    EXPECT_EQ(jogo.dono().store().getInt(GameController::kNumPlayerMusica), 2);
    jogo.gc->AbastecerPorAds();
    EXPECT_EQ(jogo.dono().store().getText(GameController::kTipoAds), std::string("gasolina"));
}

// Blocking the trunk hides its slider and greys its button, but remembers that the slider was
// open, so unblocking brings it back without another press.
TEST(GameControllerGanchos, TrunkBlockAndGasStationActOnTheHud) {
    Jogo jogo(1);
    auto escopo = jogo.escopo();
    GameController& gc = *jogo.gc;
    gc.MostrarEscondeSlidePortaMala();
    gc.BloquearPortaMala(true);
    EXPECT_FALSE(Mostrado(gc.slidesCarro.slideAbrirPortaMala->gameObject()));
    EXPECT_FALSE(gc.slidesCarro.bntPortaMala->interactable);
    gc.BloquearPortaMala(false);
    EXPECT_TRUE(Mostrado(gc.slidesCarro.slideAbrirPortaMala->gameObject())) << "it was open before";
    EXPECT_TRUE(gc.slidesCarro.bntPortaMala->interactable);

    gc.MostrarPostoEntrar(true);
    EXPECT_TRUE(Mostrado(gc.postoEntrar));
    // The gas station prompt takes the place of the map locations, so showing one has to hide the
    // other.
    EXPECT_FALSE(Mostrado(gc.canvasLocaisMapa));
}

}  // namespace

namespace {

// The room controller's start, which creates the car and the character, comes
// before the game controller's when both are in the scene.
TEST(GameControllerInicio, StartsAfterTheRoomControllerHasCreatedCarAndCharacter) {
    SalaConteudo sala(1);
    TelefoneConteudo& t = sala.telefone(0);
    // Both choices must be in the save before the scene is built, because the room controller
    // creates the car and the character from them when it starts.
    t.save().SetPlayerEscolhido(kLeticia);
    t.save().SetCarroEscolhido(kSedanzinho);
    engine::World& mundo = t.mundo();
    GameController* gc = nullptr;
    {
        engine::World::Scope escopo(mundo);
        // Both controllers are built in the same scene and neither has started when the build
        // ends. No car exists at that moment, so a game controller that started first would have
        // nothing to bind.
        mundo.scenes().build("Cena", [&](engine::GameObject& raiz) {
            scenes::ConstruirSala(raiz, *garagem_test::ConteudoReal());
            gc = &scenes::CriarGameController(mundo);
        });
    }
    sala.frames(2);
    engine::World::Scope escopo(mundo);
    // These stop the test instead of merely failing, since the comparisons below dereference both
    // instances.
    ASSERT_NE(Carro::Instance(), nullptr);
    ASSERT_NE(PersonagemController::instance(), nullptr);
    EXPECT_EQ(gc->carro.get(), &Carro::Instance()->gameObject());
    EXPECT_EQ(gc->playerComponentes.player, PersonagemController::instance()->personagem.player);
    EXPECT_EQ(gc->idNetworkViewCarro, Carro::Instance()->netView->viewId());
}

}  // namespace

namespace {

// Dirt needs speed, handbrake and a dirt surface together. The first row has all three and each
// later row takes one away.
TEST(GameControllerSujeira, AFastHandbrakeTurnOnDirtDirtiesTheOwnCar) {
    garagem_test::SalaConteudo sala(1);
    auto& telefone = sala.telefone(0);
    engine::World::Scope scope(telefone.mundo());
    scenes::CriarGameController(telefone.mundo());
    // The car comes after the controller here, unlike in the fixture, but still before the first
    // frame, so it is there when the controller starts.
    game::Carro& carro = sala.criarCarro(telefone, 2);
    sala.frames(3);
    auto& controlador = *carro.carro.controladorVeiculo;
    auto* corpo = carro.gameObject().getComponent<engine::Rigidbody>();
    struct Caso {
        float kmh;
        float freio;
        int chao;
        bool suja;
    };
    const Caso casos[] = {
        {30, 0.8f, vehicle::kGroundDirt, true},
        {15, 0.8f, vehicle::kGroundDirt, false},
        {30, 0.5f, vehicle::kGroundDirt, false},
        {30, 0.8f, 0, false},
    };
    for (const Caso& c : casos) {
        // One car serves all the rows and keeps its dirt, so each row is compared with the value
        // just before it and not with zero.
        const float antes = carro.carro.valorsujeira;
        controlador.handbrake = c.freio;
        controlador.wheels[vehicle::FrontLeft].groundMaterial = c.chao;
        // The body works in m/s: 30 km/h becomes 8.33 and 15 km/h becomes 4.17. The speed limit
        // for getting dirty lies somewhere between the two.
        corpo->velocity = {0, 0, c.kmh / 3.6f};
        controlador.canControl = false;
        telefone.frames();
        sala.frames(2);
        EXPECT_EQ(carro.carro.valorsujeira > antes, c.suja) << c.kmh << " km/h, handbrake " << c.freio;
    }
}

// The same request for the same id is refused before the controller exists and accepted after it
// has started, so the permission comes from that start.
TEST(GameControllerSujeira, StartUpAllowsClosingConnections) {
    garagem_test::SalaConteudo sala(1);
    auto& telefone = sala.telefone(0);
    EXPECT_FALSE(telefone.rede().closeConnection(99));
    engine::World::Scope scope(telefone.mundo());
    scenes::CriarGameController(telefone.mundo());
    sala.frames(2);
    EXPECT_TRUE(telefone.rede().closeConnection(99));
}

TEST(GameControllerEmotes, AStandingEmoteStopsTheWalkButKeepsTheCharacterOnTheGround) {
    Jogo jogo(1);
    auto escopo = jogo.escopo();
    GameController& gc = *jogo.gc;
    auto& andar = *jogo.personagem->personagem.playerCharacter;
    auto& controles = *jogo.dono().mundo().service<engine::TouchControls>();
    // The stick is held forward for the whole test. Standing still in the first half is therefore
    // the emote's doing, and walking in the second needs no new input.
    controles.setAxis("Vertical", 1);

    gc.MudarEmotes(3);
    const engine::Vector3 parado = jogo.personagem->transform().position();
    jogo.sala.frames(30);
    EXPECT_TRUE(andar.enabled()) << "still falling and still offering the dance button";
    // Two separate switches: the movement component stays enabled, and only the permission to walk
    // is withdrawn. Disabling the component would also stop gravity.
    EXPECT_FALSE(andar.podeAndar);
    EXPECT_FALSE(Mostrado(gc.playerComponentes.joystickPlayer));
    EXPECT_TRUE(Mostrado(gc.playerComponentes.DanceButton));
    EXPECT_LT(engine::Vector3::distance(jogo.personagem->transform().position(), parado), 1e-4f);

    gc.MudarEmotesPodeAndar(2);
    // Thirty frames are half a second, in which the character has to cover more than 1 m along z
    // from where it stood during the first emote.
    jogo.sala.frames(30);
    EXPECT_TRUE(andar.podeAndar);
    EXPECT_TRUE(Mostrado(gc.playerComponentes.joystickPlayer));
    EXPECT_GT(jogo.personagem->transform().position().z, parado.z + 1);
}

}  // namespace
