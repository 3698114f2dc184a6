// The character: its appearance saved, loaded under the handle rule and replayed
// to every copy and to late joiners; its remote-call catalogue; the seat calls that
// name characters and cars by view id; the ragdoll and the no-op animation events.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/AnimationEvents.h"
#include "engine/GameObject.h"
#include "game/Car/Carro.h"
#include "game/Character/EventosAnimacaoPlayer.h"
#include "game/Character/PersonagemController.h"
#include "support/TelefoneConteudo.h"

namespace {

using game::PersonagemController;
using garagem_test::SalaConteudo;
using garagem_test::TelefoneConteudo;
using net::NetValue;
using I = std::int32_t;

// The index goes to the save calls and to criarPersonagem. Malha and Roupa spell out the "leticia"
// folder, so they only fit this index; the menu tests further down use character 0, whose assets
// lie under "leo".
constexpr int kLeticia = 1;

std::string Malha(int skin) { return "malhas/personagens/leticia/skin" + std::to_string(skin); }
// Clothes are padded to two digits while the skin is not: Roupa(3, 7) gives
// "texturas/personagens/leticia/skin3_roupa07". That is 42 characters, well inside the buffer, and
// snprintf would cut a longer text short instead of overrunning it.
std::string Roupa(int skin, int roupa) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "texturas/personagens/leticia/skin%d_roupa%02d", skin, roupa);
    return texto;
}

// A character with no mesh yet reads as an empty string, so a comparison made too early fails with
// a readable message instead of dereferencing null.
std::string MalhaMostrada(const PersonagemController& p) {
    const auto& malha = p.personagem.personagemSkined->sharedMesh;
    return malha ? malha->reference : "";
}

// Only material slot 0 is read. A missing texture gives an empty string, but an empty material
// list makes at(0) throw.
std::string RoupaMostrada(const PersonagemController& p) {
    auto textura = p.personagem.personagemSkined->materials.at(0).mainTexture();
    return textura ? textura->reference : "";
}

// Lists the method names of the room's buffered remote calls in buffer order. Messages that do not
// decode, or that decode to something other than a remote call, are skipped, so the result can be
// shorter than the buffer.
std::vector<std::string> Chamadas(const SalaConteudo& sala) {
    std::vector<std::string> nomes;
    for (const auto& b : sala.room()->buffer) {
        net::Decoded d = net::decode(b.message);
        if (d.message)
            if (auto* rpc = std::get_if<net::msg::RpcArrived>(&*d.message)) nomes.push_back(rpc->method);
    }
    return nomes;
}

// The appearance is written to the owner's store before the character exists, so no test code asks
// for a change: creating the character has to read skin 3 and clothes 7 and send them itself.
TEST(PersonagemReplicacao, SavedAppearanceReachesEveryCopyAndALateJoiner) {
    SalaConteudo sala(2);
    TelefoneConteudo& dono = sala.telefone(0);
    dono.save().SetSkinPersonagem(kLeticia, 3);
    dono.save().SetRoupaPersonagem(kLeticia, 3, 7);
    PersonagemController& proprio = sala.criarPersonagem(dono, kLeticia);
    sala.frames(10);
    // This phone joins after the appearance calls have gone out, so what it shows has to come from
    // the room's buffer and not from a live call.
    TelefoneConteudo& tarde = sala.entrar();
    sala.frames(10);

    // The match is exact: the skin first, then the clothes, once each. A repeated or extra
    // buffered call fails here even if the copies end up looking right.
    EXPECT_THAT(Chamadas(sala),
                ::testing::ElementsAre("TrocarSkinPersonagemNetwork", "TrocarRoupaPersonagemNetwork"));
    // The order matters to the checks by index below: 0 is the owner's own character, 1 the copy
    // that was present from the start, 2 the late joiner's.
    std::vector<PersonagemController*> copias = {&proprio, sala.copia<PersonagemController>(sala.telefone(1), proprio.viewId()),
                                                 sala.copia<PersonagemController>(tarde, proprio.viewId())};
    for (PersonagemController* p : copias) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(MalhaMostrada(*p), Malha(3));
        EXPECT_EQ(RoupaMostrada(*p), Roupa(3, 7));
    }
    EXPECT_EQ(copias[0]->gameObject().tag(), "Player");
    EXPECT_EQ(copias[1]->gameObject().tag(), "PlayerOther");
    EXPECT_EQ(copias[2]->gameObject().name(), "Leticia" + std::to_string(proprio.viewId()));
}

TEST(PersonagemReplicacao, ALateJoinerReplaysEverySkinAndEndsOnTheLatest) {
    SalaConteudo sala(1);
    TelefoneConteudo& dono = sala.telefone(0);
    // The clothes are stored for skin 2 while the character starts on another skin, so number 4
    // can only show up if changing the skin also fetches the clothes saved for the new one.
    dono.save().SetRoupaPersonagem(kLeticia, 2, 4);
    PersonagemController& proprio = sala.criarPersonagem(dono, kLeticia);
    sala.frames(6);
    {
        // Calls made between frames need the phone's world to be the current one. The inner block
        // ends the scope before the room runs frames on its phones.
        engine::World::Scope scope(dono.mundo());
        proprio.TrocarSkinPersonagem(2);
    }
    sala.frames(6);
    TelefoneConteudo& tarde = sala.entrar();
    sala.frames(10);

    PersonagemController* copia = sala.copia<PersonagemController>(tarde, proprio.viewId());
    ASSERT_NE(copia, nullptr);
    EXPECT_EQ(MalhaMostrada(*copia), Malha(2));
    EXPECT_EQ(RoupaMostrada(*copia), Roupa(2, 4));
    // Two live handles are one mesh and one texture. Replaying an earlier skin and then skin 2
    // would leave more if a replaced asset kept its handle.
    EXPECT_EQ(dono.save().GetSkinPersonagem(kLeticia), 2);
    // The late joiner loaded each appearance once and kept one of each kind.
    EXPECT_EQ(tarde.assets().liveHandles(), 2);
    EXPECT_EQ(tarde.assets().releaseErrors(), 0);
}

// Written out here, not taken from the constants, so that a misspelt or missing
// registration fails. Calls name the sender's own character `p` and car `c`.
struct Entrada {
    const char* nome;
    std::vector<NetValue> args;
};
// The place of the character's id differs between calls: DesativarAtivarCharacterNetWork takes its
// state first and then p, AtivarTransformViewNetWork takes p first. Both ids are view ids of live
// objects, because the test really runs the handlers.
std::vector<Entrada> Catalogo(I p, I c) {
    return {
        {"TrocarSkinPersonagemNetwork", {I{1}, I{2}}},
        {"TrocarRoupaPersonagemNetwork", {I{1}, I{2}}},
        {"DesativarAtivarCharacterNetWork", {I{1}, p}},
        {"SetParentCarroNetWork", {p, c, I{0}}},
        {"RemoveParentCarroNetWork", {p}},
        {"SetParentCarroCaronaNetWork", {p, c}},
        {"AtivarTransformViewNetWork", {p, I{1}}},
        {"SetIKCarroNetWork", {p, c}},
        {"PlayerDanceOnOFNetwork", {true}},
        {"PlayerMudarDancaNetwork", {2.0f}},
        {"BotarTirarOculosNetwork", {true}},
        {"SetCaronaCarroNetWork", {p, c}},
        {"RemoveCaronaCarroNetWork", {p}},
    };
}

TEST(PersonagemRede, EveryWireNameTakesItsArgumentsInOrder) {
    SalaConteudo sala(1);
    PersonagemController& p = sala.criarPersonagem(sala.telefone(0), kLeticia);
    game::Carro& c = sala.criarCarro(sala.telefone(0), 0);
    sala.frames(4);
    engine::World::Scope scope(sala.telefone(0).mundo());
    for (const Entrada& e : Catalogo(p.viewId(), c.netView->viewId())) {
        SCOPED_TRACE(e.nome);
        EXPECT_TRUE(p.netView->dispatch(e.nome, e.args, 1));
        // The count stays the same and only the types change. No entry in the table takes a
        // string, so a refusal here comes from the type check and not from a wrong number of
        // arguments.
        std::vector<NetValue> trocados(e.args.size(), NetValue(std::string("x")));
        EXPECT_FALSE(p.netView->dispatch(e.nome, trocados, 1));
    }
}

// A room with one character and one car on each of two phones.
class PersonagemNoCarro : public ::testing::Test {
protected:
    // The two characters have different indexes, 1 and 4, while both cars are of model 0. The
    // closing frames let the objects made on one phone appear on the other, which copiaA relies
    // on.
    PersonagemNoCarro() {
        carroA = &sala.criarCarro(sala.telefone(0), 0);
        personagemA = &sala.criarPersonagem(sala.telefone(0), kLeticia);
        carroB = &sala.criarCarro(sala.telefone(1), 0);
        personagemB = &sala.criarPersonagem(sala.telefone(1), 4);
        sala.frames(8);
    }
    // Only selects the phone whose world is current while f runs; it does not check ownership.
    // OnlyTheOwnCopySends uses it to act on a copy that belongs to the other phone.
    template <class F>
    void comoDono(TelefoneConteudo& t, F f) {
        engine::World::Scope scope(t.mundo());
        f();
    }
    // Frames until the condition holds, at most ten.
    template <class F>
    void ateQue(F condicao) {
        // The condition is tested before each frame, so the room stops in the very frame where it
        // first holds. It is evaluated once more for the assertion, so it must have no side
        // effects. A failed assertion leaves this helper only, not the test that called it.
        for (int i = 0; i < 10 && !condicao(); ++i) sala.frames(1);
        ASSERT_TRUE(condicao());
    }
    // Looks the copy up afresh by view id on the given phone; index 0 gives the owner's phone. The
    // result is dereferenced unchecked, so the copy must already exist there.
    PersonagemController& copiaA(std::size_t telefone) {
        return *sala.copia<PersonagemController>(sala.telefone(telefone), personagemA->viewId());
    }

    // The room is built before the constructor body that fills the pointers below. They do not own
    // what they point to; the objects were created through the room.
    SalaConteudo sala{2};
    game::Carro* carroA = nullptr;
    game::Carro* carroB = nullptr;
    PersonagemController* personagemA = nullptr;
    PersonagemController* personagemB = nullptr;
};

TEST_F(PersonagemNoCarro, DriverParentingSetsTheRigWeightOnTheFollowingFrame) {
    // The flag reads backwards at first sight: false puts the character into the car, true takes
    // it out.
    comoDono(sala.telefone(0), [&] { personagemA->SetAndRemoveParentCarro(false); });
    // Both phones dispatch the call in the same frame of the room.
    ateQue([&] { return copiaA(0).dentroCarro; });
    for (std::size_t t : {0u, 1u}) {
        PersonagemController& c = copiaA(t);
        game::Carro* carro = sala.copia<game::Carro>(sala.telefone(t), carroA->netView->viewId());
        // The parent has to be the chassis of this phone's own copy of the car, found by view id,
        // since the phones share no objects.
        EXPECT_EQ(c.transform().parent(), &carro->chassiCarro->transform());
        EXPECT_FALSE(c.transformView->enabled());
        EXPECT_TRUE(c.dentroCarro);
        EXPECT_EQ(c.rigCarro->weight, 0.0f) << "not in the frame the call arrived";
    }
    // One frame is the whole delay under test: weight 0 in the frame of arrival, 1 in the next.
    // Leaving the car mirrors it below, still 1 on arrival and 0 one frame later.
    sala.frames(1);
    for (std::size_t t : {0u, 1u}) EXPECT_EQ(copiaA(t).rigCarro->weight, 1.0f);

    comoDono(sala.telefone(0), [&] {
        personagemA->SetAndRemoveParentCarro(true);
        personagemA->AtivarTransformView();
    });
    ateQue([&] { return !copiaA(1).dentroCarro; });
    EXPECT_EQ(copiaA(1).rigCarro->weight, 1.0f);
    sala.frames(1);
    for (std::size_t t : {0u, 1u}) {
        PersonagemController& c = copiaA(t);
        EXPECT_EQ(c.transform().parent(), nullptr);
        EXPECT_TRUE(c.transformView->enabled());
        EXPECT_FALSE(c.dentroCarro);
        EXPECT_EQ(c.rigCarro->weight, 0.0f);
    }
}

TEST_F(PersonagemNoCarro, EveryCopyWalksWithItsOwnerAndRidesWithTheCarWhileSeated) {
    // Moves the owner's transform directly, one step per frame, then waits 20 frames for the copy
    // to catch up. The first walk of 60 steps of {0.02, 0, 0.01} covers 1.2 along x and 0.6 along
    // z.
    auto andar = [&](engine::Vector3 passo, int frames) {
        for (int f = 0; f < frames; ++f) {
            comoDono(sala.telefone(0), [&] { personagemA->transform().setPosition(personagemA->transform().position() + passo); });
            sala.frames(1);
        }
        sala.frames(20);
    };
    // Compares world positions, so the same check works on foot and while the character hangs from
    // a car.
    auto emPasso = [&] {
        return engine::Vector3::distance(copiaA(1).transform().position(), personagemA->transform().position()) < 1e-3f;
    };
    andar({0.02f, 0, 0.01f}, 60);
    EXPECT_TRUE(emPasso()) << "where its owner stopped walking";

    // Disabled first, as getting in does: its own walking no longer moves it.
    comoDono(sala.telefone(0), [&] {
        personagemA->DesativarAtivarCharacter(1);
        personagemA->SetAndRemoveParentCarro(false);
    });
    sala.frames(3);
    ASSERT_FALSE(copiaA(1).transformView->enabled());
    // The seated character goes where the car goes, on every phone, though its own sync is off.
    carroA->transform().setPosition(carroA->transform().position() + engine::Vector3{6, 0, 0});
    // These frames are for the car's sync, not the character's: the copy of the car has to reach
    // its new place on phone 1, and the seated copy comes along as its child.
    sala.frames(20);
    EXPECT_TRUE(emPasso());

    // Here the sync is switched on before the character leaves the car; the rig weight test does
    // it the other way round. Both orders have to end with a copy that is detached and synced.
    comoDono(sala.telefone(0), [&] {
        personagemA->AtivarTransformView();
        personagemA->SetAndRemoveParentCarro(true);
    });
    sala.frames(3);
    andar({0, 0, -0.03f}, 40);
    EXPECT_EQ(copiaA(1).transform().parent(), nullptr);
    EXPECT_TRUE(emPasso()) << "on foot again, it follows its owner";
}

TEST_F(PersonagemNoCarro, ARiderIsCarriedByAnotherPlayersCarWithoutTouchingTheRig) {
    const I idCarroB = carroB->netView->viewId();
    // The car belongs to phone 1 and the character to phone 0: a rider must be the sender's own,
    // the car need not be. The first argument is 0 to get in and 1 to get out.
    comoDono(sala.telefone(0), [&] { personagemA->SetCaronaCarro(0, idCarroB); });
    sala.frames(3);
    for (std::size_t t : {0u, 1u}) {
        PersonagemController& c = copiaA(t);
        game::Carro* carro = sala.copia<game::Carro>(sala.telefone(t), idCarroB);
        EXPECT_EQ(c.transform().parent(), &carro->chassiCarro->transform());
        EXPECT_FALSE(c.personagem.playerCharacterController->enabled());
        // This is where a rider differs from a driver, whose rig weight goes to 1 on the frame
        // after parenting.
        EXPECT_EQ(c.rigCarro->weight, 0.0f);
    }
    comoDono(sala.telefone(0), [&] { personagemA->SetCaronaCarro(1, idCarroB); });
    sala.frames(3);
    for (std::size_t t : {0u, 1u}) {
        EXPECT_EQ(copiaA(t).transform().parent(), nullptr);
        EXPECT_TRUE(copiaA(t).personagem.playerCharacterController->enabled());
        // The sync is back on without a separate AtivarTransformView call, unlike when a driver
        // gets out.
        EXPECT_TRUE(copiaA(t).transformView->enabled());
    }
}

TEST_F(PersonagemNoCarro, SwitchedBackOnItsNameTagShowsToOthersButNotToItsOwner) {
    // The argument is a state to set, not a toggle: 1 switches the character off and 0 switches it
    // back on.
    comoDono(sala.telefone(0), [&] { personagemA->DesativarAtivarCharacter(1); });
    sala.frames(3);
    for (std::size_t t : {0u, 1u}) {
        PersonagemController& c = copiaA(t);
        EXPECT_FALSE(c.canvasNomePlayer->activeSelf());
        EXPECT_FALSE(c.personagem.boxColliderPlayer->enabled());
        EXPECT_FALSE(c.personagem.playerCharacterController->enabled());
        EXPECT_EQ(c.valorCharacter, 1);
    }
    comoDono(sala.telefone(0), [&] { personagemA->DesativarAtivarCharacter(0); });
    sala.frames(3);
    EXPECT_TRUE(copiaA(1).canvasNomePlayer->activeSelf());
    EXPECT_FALSE(copiaA(0).canvasNomePlayer->activeSelf());
    for (std::size_t t : {0u, 1u}) {
        EXPECT_TRUE(copiaA(t).personagem.boxColliderPlayer->enabled());
        EXPECT_TRUE(copiaA(t).personagem.playerCharacterController->enabled());
    }
}

TEST_F(PersonagemNoCarro, IKTargetsAreBoundToTheCarsPointsOfTheSameName) {
    comoDono(sala.telefone(0), [&] { personagemA->SetIKCarro(); });
    sala.frames(3);
    PersonagemController& c = copiaA(1);
    game::Carro* carro = sala.copia<game::Carro>(sala.telefone(1), carroA->netView->viewId());
    // Three targets stand for the set, taken from both hands and a leg and from both sides, so
    // bindings swapped between left and right or between limbs would show.
    const std::pair<game::ObjetoPersonagem*, game::Objeto*> pares[] = {
        {&c.ik.HandIKL, &carro->ik.HandIKL}, {&c.ik.HandPoleR, &carro->ik.HandPoleR}, {&c.ik.LegPoleR, &carro->ik.LegPoleR}};
    for (const auto& [alvo, ponto] : pares) {
        EXPECT_EQ((*alvo)->transform().parent(), &(*ponto)->transform());
        // A zero local position puts the target exactly on the car's point, so it moves with the
        // car from then on.
        EXPECT_EQ((*alvo)->transform().localPosition(), engine::Vector3{});
    }
}

TEST_F(PersonagemNoCarro, ACallNamingAnotherPlayersCharacterIsDropped) {
    // B's own view carries it, so the service lets it through; A's character is not B's.
    comoDono(sala.telefone(1), [&] {
        // The calls go straight through the view because the character's own methods would fill in
        // its own id. The handlers have to compare the id named in the arguments with the view
        // that carried the call.
        personagemB->netView->rpc("SetParentCarroNetWork", net::RpcTarget::AllBuffered, personagemA->viewId(),
                                  carroB->netView->viewId(), I{0});
        personagemB->netView->rpc("DesativarAtivarCharacterNetWork", net::RpcTarget::AllBuffered, I{1},
                                  personagemA->viewId());
    });
    sala.frames(3);
    for (std::size_t t : {0u, 1u}) {
        EXPECT_EQ(copiaA(t).transform().parent(), nullptr);
        EXPECT_TRUE(copiaA(t).result_AtiDesatiCharacter);
        // The message is expected on both phones, the sender's included, because AllBuffered runs
        // the handler there too.
        EXPECT_TRUE(sala.telefone(t).log().contains("not the view it travels on"));
    }
}

TEST_F(PersonagemNoCarro, ACarThatIsGoneMakesTheHandlerStop) {
    // No car has this id. The controller staying enabled shows that the handler looks for the car
    // before it changes anything, so a failed lookup does not leave a character frozen on foot.
    comoDono(sala.telefone(0), [&] { personagemA->SetCaronaCarro(0, 987654); });
    sala.frames(3);
    EXPECT_EQ(copiaA(1).transform().parent(), nullptr);
    EXPECT_TRUE(copiaA(1).personagem.playerCharacterController->enabled());
}

TEST_F(PersonagemNoCarro, OnlyTheOwnCopySends) {
    // The buffer size is compared instead of its contents, since creating the characters has
    // already put calls in it.
    const std::size_t antes = sala.room()->buffer.size();
    comoDono(sala.telefone(1), [&] {
        PersonagemController& copia = copiaA(1);
        copia.DesativarAtivarCharacter(1);
        copia.PlayerDanceOnOF(true);
        copia.BotarTirarOculos(true);
        copia.SetAndRemoveParentCarro(false);
        copia.TrocarSkinPersonagem(4);
    });
    sala.frames(3);
    EXPECT_EQ(sala.room()->buffer.size(), antes);
    // TrocarSkinPersonagem also writes to the store on an owner's phone. Called on a copy it must
    // leave this phone's saved skin at 0 and not store the 4.
    EXPECT_EQ(sala.telefone(1).save().GetSkinPersonagem(kLeticia), 0);
}

TEST_F(PersonagemNoCarro, DanceAndGlassesReachEveryCopyWhileEmotesStayLocal) {
    comoDono(sala.telefone(0), [&] {
        personagemA->PlayerDanceOnOF(true);
        personagemA->PlayerMudarDanca(3);
        personagemA->BotarTirarOculos(true);
        personagemA->MudarEmotesExclusivo(5);
    });
    sala.frames(3);
    for (std::size_t t : {0u, 1u}) {
        const engine::Animator& a = *copiaA(t).personagem.playerAnimator;
        EXPECT_TRUE(a.getBool("danceOnOff"));
        EXPECT_EQ(a.getFloat("emotes"), 3.0f);
        EXPECT_TRUE(a.getBool("oculos"));
    }
    EXPECT_EQ(copiaA(0).personagem.playerAnimator->getFloat("emotesExclusivos"), 5.0f);
    EXPECT_EQ(copiaA(1).personagem.playerAnimator->getFloat("emotesExclusivos"), 0.0f);
    // No frame runs between this call and its check: it acts on the local animator at once and
    // takes "emotes" from 3 back to 0.
    comoDono(sala.telefone(0), [&] { personagemA->PlayerEntrarSairEmotes(); });
    EXPECT_EQ(copiaA(0).personagem.playerAnimator->getFloat("emotes"), 0.0f);
}

TEST_F(PersonagemNoCarro, TheOwnRagdollRestsWhileOtherCopiesAreLeftAlone) {
    // Collects the ragdoll's bodies from the hips downwards, which leaves out anything attached to
    // the character elsewhere.
    auto corpos = [](PersonagemController& p) {
        auto* eventos = p.gameObject().getComponent<game::EventosAnimacaoPlayer>();
        return eventos->playerHips->getComponentsInChildren<engine::Rigidbody>(true);
    };
    for (engine::Rigidbody* corpo : corpos(copiaA(0))) {
        // A kinematic body is not driven by forces, and with its collider off it cannot push the
        // walking character either.
        EXPECT_TRUE(corpo->isKinematic);
        EXPECT_FALSE(corpo->gameObject().getComponent<engine::Collider>()->enabled());
    }
    for (engine::Rigidbody* corpo : corpos(copiaA(1))) EXPECT_FALSE(corpo->isKinematic);
}

TEST_F(PersonagemNoCarro, TheMotorbikeAndDoorEventsArriveWithoutEffect) {
    engine::World::Scope scope(sala.telefone(0).mundo());
    for (const char* evento : {"EntrouMoto", "SaiuMoto", "AbrirFechar", "EntrarMoto", "SairMoto"})
        EXPECT_EQ(engine::fireAnimationEvent(personagemA->gameObject(), evento), 1u) << evento;
    // This has to come before the unknown event, which writes the same text to the log. The
    // returned number counts receivers: 1 for a known event, 0 for the unknown one.
    EXPECT_FALSE(sala.telefone(0).log().contains("has no receiver"));
    EXPECT_EQ(engine::fireAnimationEvent(personagemA->gameObject(), "EventoDesconhecido"), 0u);
    EXPECT_TRUE(sala.telefone(0).log().contains("has no receiver"));
}

// The handle rule, on one phone without a room: the menu's preview character loads
// locally and saves at once.
class PersonagemMenu : public ::testing::Test {
protected:
    // The singleton is read inside a scope because it belongs to the phone's world; the pointer is
    // then kept for the tests.
    PersonagemMenu() {
        telefone.abrirMenu();
        engine::World::Scope scope(telefone.mundo());
        p = PersonagemController::instance();
    }
    // Only starts the change. The tests run a few frames afterwards before they look at the mesh
    // or the texture.
    void trocar(int skin) {
        engine::World::Scope scope(telefone.mundo());
        p->TrocarSkinPersonagem(skin);
    }
    void vestir(int roupa) {
        engine::World::Scope scope(telefone.mundo());
        p->TrocarRoupaPersonagem(roupa);
    }

    TelefoneConteudo telefone;
    PersonagemController* p = nullptr;
};

TEST_F(PersonagemMenu, AChangedSkinIsSavedAtOnceAndBringsTheClothesSavedForIt) {
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->personagemMenu);
    ASSERT_EQ(p->idPlayer, 0);
    // Stored before the skin changes, so clothes 9 can only come from the store. The texture then
    // reads "skin4_roupa09", with the padded number.
    telefone.save().SetRoupaPersonagem(0, 4, 9);
    trocar(4);
    telefone.frames(4);
    EXPECT_EQ(telefone.save().GetSkinPersonagem(0), 4);
    EXPECT_EQ(p->personagem.numRoupaEscolhida, 9);
    EXPECT_EQ(MalhaMostrada(*p), "malhas/personagens/leo/skin4");
    EXPECT_EQ(RoupaMostrada(*p), "texturas/personagens/leo/skin4_roupa09");
    EXPECT_EQ(telefone.log().count("not sent"), 0u);
}

TEST_F(PersonagemMenu, ClothesOutsideTheSkinAreSavedButLoadNothing) {
    telefone.frames(4);
    const std::string antes = RoupaMostrada(*p);
    ASSERT_FALSE(antes.empty());
    // One value lies past the end and one below zero. The store takes the raw number both times
    // while the texture on show stays as it was.
    for (int roupa : {11, -1}) {
        vestir(roupa);
        telefone.frames(4);
        EXPECT_EQ(telefone.save().GetRoupaPersonagem(0, 0), roupa);
        EXPECT_EQ(RoupaMostrada(*p), antes);
    }
    // The same rule for the skin: 5 is saved, but the mesh of skin 0 stays. PersonagemSalvo below
    // covers what such a stored value turns into on the next start.
    trocar(5);
    telefone.frames(4);
    EXPECT_EQ(telefone.save().GetSkinPersonagem(0), 5);
    EXPECT_EQ(MalhaMostrada(*p), "malhas/personagens/leo/skin0");
}

TEST_F(PersonagemMenu, OneHandleOfEachKindIsHeldAndAFailedLoadKeepsThePreviousAsset) {
    telefone.frames(30);  // the preview car's loads are done too
    // Taken as a baseline instead of a fixed number because the preview car holds handles as well.
    // Three skin changes must end on the same count.
    const std::int64_t comUmaAparencia = telefone.assets().liveHandles();
    for (int skin : {1, 2, 3}) {
        trocar(skin);
        telefone.frames(4);
    }
    EXPECT_EQ(telefone.assets().liveHandles(), comUmaAparencia);
    // From here on loading this mesh fails. The character must keep the mesh of skin 3 together
    // with its valid handle, so the old one may be released only once the new load has succeeded.
    telefone.assets().failReference("malhas/personagens/leo/skin4");
    trocar(4);
    telefone.frames(4);
    EXPECT_EQ(MalhaMostrada(*p), "malhas/personagens/leo/skin3");
    EXPECT_TRUE(p->OperationHandleMeshPlayer.isValid());
    {
        engine::World::Scope scope(telefone.mundo());
        p->LimparOperationHadlesDaMemoria();
    }
    EXPECT_FALSE(p->OperationHandleMeshPlayer.isValid());
    EXPECT_FALSE(p->OperationHandleTexturePlayer.isValid());
    // Counts faulty releases over the whole test, so it also covers the handles replaced along the
    // way.
    EXPECT_EQ(telefone.assets().releaseErrors(), 0);
}

}  // namespace

namespace {

std::string Roupa0(int roupa) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "texturas/personagens/leo/skin0_roupa%02d", roupa);
    return texto;
}

TEST(PersonagemSalvo, AStoredSkinOrClothesWithoutAnAssetReadsAsZeroAndIsStoredBack) {
    struct Caso {
        // An empty optional leaves the key unwritten, which is a different start from storing 0.
        std::optional<int> skin, roupa;
        int roupaMostrada;
    };
    // In {50, 3, 3} the skin falls back to 0 while the clothes stay: 3 is valid for skin 0, so it
    // is shown. In {0, 11, 0} the skin is fine and only the clothes fall back.
    const Caso casos[] = {{7, std::nullopt, 0}, {-1, std::nullopt, 0}, {50, 3, 3}, {0, 11, 0}, {0, -1, 0}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << "skin " << caso.skin.value_or(0) << " clothes " << caso.roupa.value_or(0));
        TelefoneConteudo telefone;
        // Written straight to the store before the menu opens, so the character meets the bad
        // value when it first loads.
        if (caso.skin) telefone.store().setInt("SkinPersonagem_0", *caso.skin);
        if (caso.roupa) telefone.store().setInt("RoupaPersonagem_00", *caso.roupa);
        telefone.abrirMenu();
        telefone.frames(4);
        engine::World::Scope scope(telefone.mundo());
        const PersonagemController& p = *PersonagemController::instance();
        EXPECT_EQ(MalhaMostrada(p), "malhas/personagens/leo/skin0");
        EXPECT_EQ(RoupaMostrada(p), Roupa0(caso.roupaMostrada));
        EXPECT_EQ(telefone.save().GetSkinPersonagem(0), 0);
        EXPECT_EQ(telefone.save().GetRoupaPersonagem(0, 0), caso.roupaMostrada);
    }
}

}  // namespace
