// Every remote call of the character, at both ends: what the own character's
// operation puts on the wire (name, target, arguments in order) and where each
// argument of an arriving call lands. The values of a row differ from each other,
// so two swapped arguments show.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "game/Car/Carro.h"
#include "game/Car/OcupantesCarona.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/GameController.h"
#include "support/TelefoneConteudo.h"

namespace {

using game::Carro;
using game::PersonagemController;
using garagem_test::SalaConteudo;
using net::NetValue;
using I = std::int32_t;

constexpr int kLeticia = 1;
constexpr I kOutroCarro = 7000;  // stands for the view id of the car the game controller names

// Phone 0 owns a character and a car; phone 1 owns a car and holds the copies.
struct DoisTelefones {
    SalaConteudo sala{2};
    PersonagemController* personagem = nullptr;
    Carro* carro = nullptr;
    Carro* carroDeles = nullptr;

    DoisTelefones() {
        carro = &sala.criarCarro(sala.telefone(0), 0);
        personagem = &sala.criarPersonagem(sala.telefone(0), kLeticia);
        carroDeles = &sala.criarCarro(sala.telefone(1), 0);
        // Eight frames let each phone receive the other's objects; the tests below look the copies
        // up and use them without a null check.
        sala.frames(8);
    }
};

// Each row runs one operation on the own character and then looks for the call of that name among
// those phone 0 has sent since.
TEST(PersonagemArgumentos, TheOwnCharacterSendsEachCallWithItsArgumentsInOrder) {
    DoisTelefones d;
    engine::World::Scope scope(d.sala.telefone(0).mundo());
    PersonagemController& p = *d.personagem;
    const I eu = p.viewId();
    const I meuCarro = d.carro->netView->viewId();
    auto& jogo = d.sala.telefone(0).mundo().scenes().create("GameController").addComponent<game::GameController>();
    d.sala.frames(2);
    // The passenger's car must be here to be named; the rider's may be any number.
    const I carroDeles = d.carroDeles->netView->viewId();
    // The passenger call takes its car from here, while the driver and IK calls send the
    // character's own car, so the two ids have to differ for a mix-up to show.
    jogo.idNetworkViewCarro = carroDeles;

    struct Envio {
        const char* nome;
        std::function<void()> operacao;
        std::vector<NetValue> args;
    };
    const Envio envios[] = {
        {"TrocarSkinPersonagemNetwork",
         [&] {
             // The clothes number isn't passed to the operation: it is what the save holds for
             // skin 3, so the 7 has to be stored first.
             d.sala.telefone(0).save().SetRoupaPersonagem(kLeticia, 3, 7);
             p.TrocarSkinPersonagem(3);
         },
         {I{3}, I{7}}},
        {"TrocarRoupaPersonagemNetwork",
         [&] {
             // Set directly, so that the clothes call has to take its skin from this field.
             p.personagem.numMeshSkinEscolhido = 2;
             p.TrocarRoupaPersonagem(6);
         },
         {I{2}, I{6}}},
        {"DesativarAtivarCharacterNetWork", [&] { p.DesativarAtivarCharacter(1); }, {I{1}, eu}},
        {"SetParentCarroNetWork", [&] { p.SetAndRemoveParentCarro(false); }, {eu, meuCarro, I{0}}},
        {"RemoveParentCarroNetWork", [&] { p.SetAndRemoveParentCarro(true); }, {eu}},
        {"SetParentCarroCaronaNetWork", [&] { p.SetParentCarroCarona(); }, {eu, carroDeles}},
        {"AtivarTransformViewNetWork", [&] { p.AtivarTransformView(); }, {eu, I{1}}},
        {"SetIKCarroNetWork", [&] { p.SetIKCarro(); }, {eu, meuCarro}},
        {"PlayerDanceOnOFNetwork", [&] { p.PlayerDanceOnOF(true); }, {true}},
        {"PlayerMudarDancaNetwork", [&] { p.PlayerMudarDanca(2.5f); }, {2.5f}},
        {"BotarTirarOculosNetwork", [&] { p.BotarTirarOculos(true); }, {true}},
        {"SetCaronaCarroNetWork", [&] { p.SetCaronaCarro(0, kOutroCarro); }, {eu, kOutroCarro}},
        {"RemoveCaronaCarroNetWork", [&] { p.SetCaronaCarro(1, kOutroCarro); }, {eu}},
    };
    for (const Envio& e : envios) {
        SCOPED_TRACE(e.nome);
        // Creating the character has already sent calls, the skin and clothes among them, so the
        // search starts at the length the log had before the operation.
        const std::size_t antes = d.sala.enviadas(0).size();
        e.operacao();
        const garagem_test::ChamadasEnviadas& enviadas = d.sala.enviadas(0);
        // Points into the log itself, so it is read only before the next row's operation can add
        // to that log.
        const net::msg::Rpc* rpc = nullptr;
        for (std::size_t i = antes; i < enviadas.size() && !rpc; ++i)
            if (enviadas[i].method == e.nome) rpc = &enviadas[i];
        ASSERT_NE(rpc, nullptr) << "not sent";
        EXPECT_EQ(rpc->viewId, eu);
        // Buffered for every row, since a phone that joins later learns the character's state from
        // the room's buffer.
        EXPECT_EQ(rpc->target, net::RpcTarget::AllBuffered);
        EXPECT_EQ(rpc->args, e.args);
    }
}

TEST(PersonagemArgumentos, EachArgumentOfAnArrivingCallLandsWhereItBelongs) {
    DoisTelefones d;
    engine::World::Scope scope(d.sala.telefone(1).mundo());
    PersonagemController& c = *d.sala.copia<PersonagemController>(d.sala.telefone(1), d.personagem->viewId());
    Carro& carro = *d.sala.copia<Carro>(d.sala.telefone(1), d.carro->netView->viewId());
    Carro& outro = *d.carroDeles;
    const I eu = c.viewId();
    const I idCarro = carro.netView->viewId();
    const I idOutro = outro.netView->viewId();
    // Looks the parent up at each check rather than once, since the rows attach and detach the
    // character in turn.
    auto pai = [&]() -> const engine::Transform* { return c.transform().parent(); };
    auto animador = [&]() -> engine::Animator& { return *c.personagem.playerAnimator; };

    // The rows share one copy and build on each other: a removal row finds the character attached
    // by an earlier one, and the controller that the rider row switches off is back on after the
    // last.
    struct Chegada {
        const char* nome;
        std::vector<NetValue> args;
        std::function<void()> conferir;
    };
    const Chegada chegadas[] = {
        {"TrocarSkinPersonagemNetwork", {I{3}, I{7}},
         [&] {
             EXPECT_EQ(c.personagem.numMeshSkinEscolhido, 3);
             EXPECT_EQ(c.personagem.numRoupaEscolhida, 7);
         }},
        {"TrocarRoupaPersonagemNetwork", {I{2}, I{6}},
         [&] {
             EXPECT_EQ(c.personagem.numMeshSkinEscolhido, 2);
             EXPECT_EQ(c.personagem.numRoupaEscolhida, 6);
         }},
        {"DesativarAtivarCharacterNetWork", {I{1}, eu},
         [&] {
             // 1 switches the character off, which shows as a false result flag.
             EXPECT_EQ(c.valorCharacter, 1);
             EXPECT_FALSE(c.result_AtiDesatiCharacter);
         }},
        {"SetParentCarroNetWork", {eu, idCarro, I{0}},
         [&] {
             EXPECT_EQ(pai(), &carro.chassiCarro->transform());
             EXPECT_TRUE(c.dentroCarro) << "attRig 0 seats the driver";
         }},
        {"RemoveParentCarroNetWork", {eu}, [&] { EXPECT_EQ(pai(), nullptr); }},
        {"SetParentCarroCaronaNetWork", {eu, idOutro}, [&] { EXPECT_EQ(pai(), &outro.chassiCarro->transform()); }},
        {"AtivarTransformViewNetWork", {eu, I{1}},
         [&] {
             // 1 is the value for leaving the seat, the opposite of the 0 that seats the driver,
             // so the copy follows its own sync again.
             EXPECT_EQ(c.attRig, 1);
             EXPECT_FALSE(c.dentroCarro);
             EXPECT_TRUE(c.transformView->enabled());
         }},
        {"SetIKCarroNetWork", {eu, idCarro},
         [&] { EXPECT_EQ(c.ik.HandIKL->transform().parent(), &carro.ik.HandIKL->transform()); }},
        {"PlayerDanceOnOFNetwork", {true}, [&] { EXPECT_TRUE(animador().getBool("danceOnOff")); }},
        {"PlayerMudarDancaNetwork", {2.5f}, [&] { EXPECT_EQ(animador().getFloat("emotes"), 2.5f); }},
        {"BotarTirarOculosNetwork", {true}, [&] { EXPECT_TRUE(animador().getBool("oculos")); }},
        {"SetCaronaCarroNetWork", {eu, idCarro},
         [&] {
             EXPECT_EQ(pai(), &carro.chassiCarro->transform());
             EXPECT_FALSE(c.personagem.playerCharacterController->enabled());
         }},
        {"RemoveCaronaCarroNetWork", {eu},
         [&] {
             EXPECT_EQ(pai(), nullptr);
             EXPECT_TRUE(c.personagem.playerCharacterController->enabled());
         }},
    };
    // Each call comes from the phone that owns the character it names, which sits in
    // the other car's front passenger seat.
    const std::int32_t dono = c.netView->ownerActor();
    outro.gameObject().getComponent<game::OcupantesCarona>()->Sentar(1, dono);
    for (const Chegada& chegada : chegadas) {
        SCOPED_TRACE(chegada.nome);
        // The call goes straight to the copy's view, with the owner as sender and no room between.
        // No frame runs before the check, so the effect has to come about inside the handler.
        ASSERT_TRUE(c.netView->dispatch(chegada.nome, chegada.args, dono));
        chegada.conferir();
    }
}

}  // namespace
