// Every remote call of the car, at both ends: what the owner's public operation
// puts on the wire (name, target, arguments in order) and where each argument of
// an arriving call lands. Every argument of a row has a value no other argument of
// that row has, so two swapped arguments show.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CarroPartesFixture.h"
#include "CatalogoCaixas.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "game/Game/GameController.h"
#include "support/Sala.h"

namespace {

using engine::Color;
using engine::Vector3;
using game::Carro;
using garagem_test::Sala;
using net::NetValue;
using net::RpcTarget;
using I = std::int32_t;

// Three different components, so that swapped channels show. kC is the same colour with the alpha
// of 1 that the receiver adds.
const Vector3 kV{0.1f, 0.2f, 0.3f};
const Color kC{0.1f, 0.2f, 0.3f, 1};

// Adds the step ten times instead of multiplying it, because float rounding builds up with each
// addition and the result is compared exactly with the level the car reached the same way.
float DezPassos(float nivel) {
    for (int i = 0; i < 10; ++i) nivel += Carro::kPassoSujeira;
    return nivel;
}

// Phone 0 owns the complete model and the tow truck; phone 1 holds their copies.
struct DoisTelefones {
    Sala sala{2, "sala", garagem_test::CatalogoComCaixas()};
    Carro* carro = nullptr;
    Carro* guincho = nullptr;

    // Both cars belong to phone 0, and the half second lets phone 1 build its copies before a test
    // asks for them.
    DoisTelefones() {
        carro = &sala.criarCarro(sala.telefone(0), garagem_test::kCarroCompleto);
        guincho = &sala.criarCarro(sala.telefone(0), 200);
        sala.segundos(0.5);
    }
    // Dereferences the result of the lookup, so the copy must already exist; the wait in the
    // constructor provides for that.
    Carro& copia(const Carro& c) { return *sala.copia(sala.telefone(1), c); }
};

// Runs each public operation on the owner's car and looks up the resulting call in the list of
// what phone 0 sent. Nothing is checked on the receiving side here; the second test does that.
TEST(CarroArgumentos, TheOwnCarSendsEachCallWithItsTargetAndArgumentsInOrder) {
    // One row: the call's name, its target, a lambda that prepares the state and runs the
    // operation, and the expected arguments. The flag guincho sends the row to the tow truck and
    // is set only for the ramp.
    struct Envio {
        const char* nome;
        RpcTarget alvo;
        std::function<void(Carro&)> operacao;
        std::vector<NetValue> args;
        bool guincho = false;
    };
    const auto buffer = RpcTarget::AllBuffered;
    DoisTelefones d;
    // The car the id-carrying calls name: the sender's own tow truck, as the sender may name only its own.
    const I kOutroCarro = d.guincho->netView->viewId();
    // The rows run in order on the same cars, so state left by one row is still there in the next.
    // Rows that depend on a field therefore set it themselves, while the plain toggles expect true
    // because they open something still closed.
    const Envio envios[] = {
        {"ColocarTexturaCarroNetwork", buffer, [](Carro& c) { c.ColocarTexturaCarro(1); }, {I{1}}},
        {"ColocarDecalqueCarroNetwork", buffer, [](Carro& c) { c.ColocarDecalqueCarro(1); }, {I{1}}},
        {"MudarCorDecalqueCarroNetwork", buffer,
         [](Carro& c) {
             // The operation takes no argument, so what it sends has to come from this field.
             c.texturaCarro.vectorCorDecalqueCarro = kV;
             c.MudarCorDecalqueCarro();
         },
         {kV}},
        {"MudarCorCarroNetwork", buffer,
         [](Carro& c) {
             // Four fields feed one call: the colour, then glossiness 0.4, metallic 0.6 and skin
             // 2, in that order.
             c.carro.vectorCorCarro = kV;
             c.carro.corCarro_Glossiness = 0.4f;
             c.carro.corCarro_Metallic = 0.6f;
             c.carroSkin.numSkin = 2;
             c.MudarCorCarro();
         },
         {kV, 0.4f, 0.6f, I{2}}},
        {"MudarCorVidroNetwork", buffer,
         [](Carro& c) {
             // The alpha is kept apart from the colour vector and travels as a second argument.
             c.carro.vectorCorVidro = kV;
             c.carro.alfaVidro = 0.7f;
             c.MudarCorVidro();
         },
         {kV, 0.7f}},
        {"MudarCorFarolAplicarNetwork", buffer,
         [](Carro& c) {
             c.sinalizadores.vectorCorFarol = kV;
             c.MudarCorFarol();
         },
         {kV}},
        {"MudarCorRodaNetwork", buffer,
         [](Carro& c) {
             // Sends the same shape as the paint, but the last number is the selected wheel.
             c.rodas.vectorCorRoda = kV;
             c.rodas.corRoda_Glossiness = 0.4f;
             c.rodas.corRoda_Metallic = 0.6f;
             c.rodas.rodaSelecionada = 2;
             c.MudarCorRoda();
         },
         {kV, 0.4f, 0.6f, I{2}}},
        {"MudarForroPortaFrenteNetwork", buffer, [](Carro& c) { c.MudarForroPortaFrente(1); }, {I{1}, I{2}}},
        {"MudarForroPortaTrasNetwork", buffer, [](Carro& c) { c.MudarForroPortaTras(1); }, {I{1}, I{2}}},
        // The level travels once it has moved by ten steps.
        {"SujarCarroNetwork", buffer,
         [](Carro& c) {
             // The search below takes the first matching call, so a message sent before the tenth
             // step would carry a lower level and fail the comparison.
             c.carro.valorsujeira = 0.25f;
             for (int i = 0; i < 10; ++i) c.SujarCarro();
         },
         {DezPassos(0.25f)}},
        // Far from the level sent last, one step is enough.
        {"LimparCarroNetwork", buffer,
         [](Carro& c) {
             // The expected value is computed with the same single subtraction the car makes, so
             // exact equality holds.
             c.carro.valorsujeira = 0.5f;
             c.LimparCarro();
         },
         {0.5f - Carro::kPassoSujeira}},
        {"MudarRodaCarroNetwork", buffer,
         [](Carro& c) {
             // The wheel is the parameter and the count comes from the field; 2 and 5 differ so
             // that an exchange shows.
             c.rodas.qtdRodasCarro = 5;
             c.MudarRodaCarro(2);
         },
         {I{2}, I{5}}},
        {"MudarTamanhoRodaNetwork", buffer, [](Carro& c) { c.MudarTamanhoRoda(7); }, {I{7}}},
        {"MudarSomPortaMalaNetwork", buffer,
         [](Carro& c) {
             // Only the 2 is passed in. The installed flag and the LED colour are read from the
             // car's current state.
             c.sonsCarro.ledSomCarroInstalado = true;
             c.sonsCarro.vectorCorLed = kV;
             c.MudarSomPortaMala(2);
         },
         {I{2}, true, kV}},
        {"MudarTexturaSomCarroNetwork", buffer, [](Carro& c) { c.MudarTodasTexturaSomCarro(1, 2, 3, 4); },
         {I{1}, I{2}, I{3}, I{4}}},
        {"LedSomCarroNetwork", buffer,
         [](Carro& c) {
             // The first argument is the switch passed in and the last is the installed flag. They
             // are given opposite values, as two equal booleans would hide a swap.
             c.sonsCarro.vectorCorLed = kV;
             c.sonsCarro.ledSomCarroInstalado = false;
             c.LedSomCarro(true);
         },
         {true, kV, false}},
        {"LedRGBOnOFFNetwork", RpcTarget::All,
         [](Carro& c) {
             // The operation flips the flag, so starting from false it must send true. The target
             // is All, so unlike most rows this call is not kept for later joiners.
             c.sonsCarro.rgbLedSom = false;
             c.LedRGBOnOff();
         },
         {true}},
        {"MudarRoncoNetwork", buffer,
         [](Carro& c) {
             // The second argument is not a parameter of MudarRonco: it comes from the saved turbo
             // part of this car id, which therefore has to be stored first.
             c.saveController->SetPecaBoll(c.carro.idCarro, c.saveController->Peca.turbo, true);
             c.MudarRonco(1);
         },
         {I{1}, true}},
        {"NeonCarroNetwork", buffer,
         [](Carro& c) {
             // The switch comes from the parameter and the colour from the field.
             c.neonCarro.vectorCorNeon = kV;
             c.NeonCarro(true);
         },
         {true, kV}},
        {"InstalarBandeiraFlNetwork", buffer, [](Carro& c) { c.InstalarBandeiraFl(1); }, {I{1}}},
        {"InstalarBandeiraFrNetwork", buffer, [](Carro& c) { c.InstalarBandeiraFr(1); }, {I{1}}},
        {"NumBandeiraNetwork", buffer, [](Carro& c) { c.NumBandeira(4); }, {I{4}}},
        {"EngateCarroNetwork", buffer, [](Carro& c) { c.EngateCarro(1); }, {I{1}}},
        {"MudarTracaoNetwork", buffer, [](Carro& c) { c.MudarTracao(3); }, {I{3}}},
        {"AbrirFecharPortasNetwork", buffer, [](Carro& c) { c.AbrirFecharPortas(3); }, {I{3}}},
        {"AbrirFecharPortaFLNetwork", buffer, [](Carro& c) { c.AbrirFecharPortaFL(true); }, {true}},
        {"AbrirFecharPortaFRNetwork", buffer, [=](Carro& c) { c.AbrirFecharPortaFR(true); }, {true, kOutroCarro}},
        {"AbrirFecharPortaRLNetwork", buffer, [](Carro& c) { c.AbrirFecharPortaRL(true); }, {true, kOutroCarro}},
        {"AbrirFecharPortaRRNetwork", buffer, [](Carro& c) { c.AbrirFecharPortaRR(true); }, {true, kOutroCarro}},
        {"RegularVidrosNetwork", buffer, [](Carro& c) { c.RegularVidros(2, 0.8f); }, {I{2}, 0.8f}},
        {"AbrirCapoCarroNetwork", buffer, [](Carro& c) { c.AbrirCapoCarro(); }, {}},
        {"AbrirTetoSolarNetwork", buffer, [](Carro& c) { c.AbrirTetoSolar(); }, {}},
        {"AbrirFecharLonaNetwork", buffer, [](Carro& c) { c.AbrirFecharLona(); }, {true}},
        {"AbrirCapotaNetwork", buffer, [](Carro& c) { c.AbrirCapota(); }, {true}},
        {"AbrirAerofolioNetwork", buffer, [](Carro& c) { c.AbrirAerofolio(); }, {true}},
        {"AbrirPortaMalaNetwork", buffer, [](Carro& c) { c.AbrirPortaMala(0.45f); }, {0.45f}},
        {"LigarGiroFlexNetwork", buffer, [](Carro& c) { c.LigarGiroFlex(2); }, {I{2}}},
        {"AtivarDesativarCaronaNetwork", buffer, [=](Carro& c) { c.AtivarDesativarCarona(2, true, kOutroCarro); },
         {I{2}, true, kOutroCarro}},
        {"IsKinematicON", RpcTarget::All, [=](Carro& c) { c.AtivarDesativarIsKinematick(false, kOutroCarro); },
         {kOutroCarro}},
        {"IsKinematicOff", RpcTarget::All, [=](Carro& c) { c.AtivarDesativarIsKinematick(true, kOutroCarro); },
         {kOutroCarro}},
        {"SubirDescerReboqueNetwork", buffer,
         [=](Carro& c) {
             // Starting from a closed ramp, the flip sends 1, followed by the id stored here.
             c.caminhao.idNetworkViewCarro = kOutroCarro;
             c.caminhao.abrirReboque = false;
             c.UsarReboque();
         },
         {I{1}, kOutroCarro}, true},
    };
    // Stays open to the end of the test, since the controller is created and the operations are
    // run in the owner's world.
    engine::World::Scope scope(d.sala.telefone(0).mundo());
    // The passenger doors name the car the game controller holds.
    auto& jogo = d.sala.telefone(0).mundo().scenes().create("GameController").addComponent<game::GameController>();
    d.sala.frames(2);
    // The three passenger-door lambdas pass only true, so the id they are expected to send can
    // come only from here.
    jogo.idNetworkViewCarro = kOutroCarro;

    // The checks on a call that was found do not stop the loop, so one run can report several
    // wrong rows; a call that was not sent ends the test.
    for (const Envio& e : envios) {
        SCOPED_TRACE(e.nome);
        Carro& c = e.guincho ? *d.guincho : *d.carro;
        // Remembers how many calls were already out, so that one of the same name from creating
        // the cars or from an earlier row is not taken for this one.
        const std::size_t antes = d.sala.enviadas(0).size();
        e.operacao(c);
        const garagem_test::ChamadasEnviadas& enviadas = d.sala.enviadas(0);
        const net::msg::Rpc* rpc = nullptr;
        // An operation may send other calls as well, so the search skips those names and stops at
        // the first match.
        for (std::size_t i = antes; i < enviadas.size() && !rpc; ++i)
            if (enviadas[i].method == e.nome) rpc = &enviadas[i];
        // Must end the test, because the lines below read through the pointer.
        ASSERT_NE(rpc, nullptr) << "not sent";
        // The call has to travel on the view of the car that was operated, even where an argument
        // names another car.
        EXPECT_EQ(rpc->viewId, c.netView->viewId());
        EXPECT_EQ(rpc->target, e.alvo);
        // Compares the number of arguments, their order and their values without a tolerance.
        EXPECT_EQ(rpc->args, e.args);
    }
}

// Delivers each call to phone 1's copy with hand-written arguments and checks the field, animator
// or body where they should land. Together with the sending test it covers both ends of the wire
// without one end hiding an error in the other.
TEST(CarroArgumentos, EachArgumentOfAnArrivingCallLandsWhereItBelongs) {
    DoisTelefones d;
    // The copies live on phone 1, so the calls are applied in that phone's world.
    engine::World::Scope scope(d.sala.telefone(1).mundo());
    Carro& c = d.copia(*d.carro);
    // The car the id-carrying calls name: another car on the same phone.
    Carro& outro = *d.sala.copia(d.sala.telefone(1), *d.guincho);
    // Two ids, for the two directions: most id-carrying rows reach the complete car and name the
    // truck, while the ramp row reaches the truck and names the car.
    const I id = outro.netView->viewId();
    const I idC = c.netView->viewId();
    // Takes the car as a parameter because several calls act on the car they name and not on the
    // one that receives them.
    auto animador = [](Carro& carro) -> engine::Animator& { return *carro.carro.animatorCarro; };
    auto corpo = [](Carro& carro) -> engine::Rigidbody& {
        return *carro.gameObject().getComponent<engine::Rigidbody>();
    };

    // The check is a lambda without parameters: it captures the cars and the ids, and runs right
    // after its own call has been applied.
    struct Chegada {
        const char* nome;
        std::vector<NetValue> args;
        std::function<void()> conferir;
    };
    // The rows share the same two cars and run from top to bottom, so a later row sees what
    // earlier ones left behind.
    const Chegada chegadas[] = {
        {"ColocarTexturaCarroNetwork", {I{1}}, [&] { EXPECT_EQ(c.texturaCarro.numTexturaCarro, 1); }},
        {"ColocarDecalqueCarroNetwork", {I{1}}, [&] { EXPECT_EQ(c.texturaCarro.numDecalqueCarro, 1); }},
        {"MudarCorDecalqueCarroNetwork", {kV}, [&] { EXPECT_EQ(c.texturaCarro.corDecalqueCarro, kC); }},
        {"MudarCorCarroNetwork", {kV, 0.4f, 0.6f, I{2}},
         [&] {
             // Three numbers arrive and a full colour is stored, so the comparison also covers the
             // added alpha of 1.
             EXPECT_EQ(c.carro.corCarro, kC);
             EXPECT_EQ(c.carro.corCarro_Glossiness, 0.4f);
             EXPECT_EQ(c.carro.corCarro_Metallic, 0.6f);
             EXPECT_EQ(c.carroSkin.numSkin, 2);
         }},
        {"MudarCorVidroNetwork", {kV, 0.7f}, [&] { EXPECT_EQ(c.carro.corVidro, (Color{0.1f, 0.2f, 0.3f, 0.7f})); }},
        {"MudarCorFarolAplicarNetwork", {kV}, [&] { EXPECT_EQ(c.sinalizadores.corFarolCarro, kC); }},
        {"MudarCorRodaNetwork", {kV, 0.4f, 0.6f, I{2}},
         [&] {
             // The wheel colour has its own fields, with the same values as the paint row; the
             // different fields are what tell the two calls apart.
             EXPECT_EQ(c.rodas.corRoda, kC);
             EXPECT_EQ(c.rodas.corRoda_Glossiness, 0.4f);
             EXPECT_EQ(c.rodas.corRoda_Metallic, 0.6f);
             EXPECT_EQ(c.rodas.rodaSelecionada, 2);
         }},
        {"MudarForroPortaFrenteNetwork", {I{1}, I{2}},
         [&] {
             // The first number is the chosen lining and the second the number of linings.
             EXPECT_EQ(c.portas.forroFrenteSelecionado, 1);
             EXPECT_EQ(c.portas.qtdForros, 2);
         }},
        {"MudarForroPortaTrasNetwork", {I{2}, I{1}},
         [&] {
             // Uses 2 and 1 where the front row used 1 and 2. Both rows write qtdForros, so the 2
             // left by the front row cannot pass for the 1 expected here.
             EXPECT_EQ(c.portas.forroTrasSelecionado, 2);
             EXPECT_EQ(c.portas.qtdForros, 1);
         }},
        {"SujarCarroNetwork", {0.25f}, [&] { EXPECT_EQ(c.carro.valorsujeira, 0.25f); }},
        {"LimparCarroNetwork", {0.5f}, [&] { EXPECT_EQ(c.carro.valorsujeira, 0.5f); }},
        {"MudarRodaCarroNetwork", {I{2}, I{5}},
         [&] {
             // The selected wheel was already 2 from the wheel colour row, so the count of 5 is
             // what shows that this call arrived.
             EXPECT_EQ(c.rodas.rodaSelecionada, 2);
             EXPECT_EQ(c.rodas.qtdRodasCarro, 5);
         }},
        {"MudarTamanhoRodaNetwork", {I{7}}, [&] { EXPECT_EQ(c.rodas.tamanhoPneu, 7); }},
        {"MudarSomPortaMalaNetwork", {I{2}, true, kV},
         [&] {
             EXPECT_EQ(c.sonsCarro.somSelecionado, 2);
             EXPECT_TRUE(c.sonsCarro.ledSomCarroInstalado);
             EXPECT_EQ(c.sonsCarro.corLedSom, kC);
         }},
        {"MudarTexturaSomCarroNetwork", {I{1}, I{2}, I{3}, I{0}},
         [&] {
             // The order is box, horn, twister, speaker, and four different numbers make a shifted
             // argument visible.
             EXPECT_EQ(c.sonsCarro.numTexturaCorCaixa, 1);
             EXPECT_EQ(c.sonsCarro.numTexturaCorCorneta, 2);
             EXPECT_EQ(c.sonsCarro.numTexturaCorTwister, 3);
             EXPECT_EQ(c.sonsCarro.numTexturaAltoFalante, 0);
         }},
        {"LedSomCarroNetwork", {true, kV, false},
         [&] {
             // On and installed get opposite values. The installed flag was set by an earlier row,
             // so this call must also be able to clear it.
             EXPECT_TRUE(c.sonsCarro.ledSomCarroLigado);
             EXPECT_EQ(c.sonsCarro.corLedSom, kC);
             EXPECT_FALSE(c.sonsCarro.ledSomCarroInstalado);
         }},
        {"LedRGBOnOFFNetwork", {true}, [&] { EXPECT_TRUE(c.sonsCarro.rgbLedSom); }},
        {"MudarRoncoNetwork", {I{1}, true},
         [&] {
             // The turbo flag is taken from the call itself, so the copy does not need the owner's
             // saved parts.
             EXPECT_EQ(c.ronco.roncoSelecionado, 1);
             EXPECT_TRUE(c.ronco.turbo);
         }},
        {"NeonCarroNetwork", {true, kV},
         [&] {
             EXPECT_TRUE(c.neonCarro.neonCarroLigado);
             EXPECT_EQ(c.neonCarro.corNeon, kC);
         }},
        {"InstalarBandeiraFlNetwork", {I{1}},
         [&] {
             // Checked before the right flag's row runs; in the opposite order the right flag
             // would already be up and the last check would fail.
             EXPECT_EQ(c.portas.valueBandeiraFl, 1);
             EXPECT_TRUE(c.portas.bandeiraFl->activeSelf());
             EXPECT_FALSE(c.portas.bandeiraFr->activeSelf()) << "the right flag is the other call's";
         }},
        {"InstalarBandeiraFrNetwork", {I{1}},
         [&] {
             EXPECT_EQ(c.portas.valueBandeiraFr, 1);
             EXPECT_TRUE(c.portas.bandeiraFr->activeSelf());
         }},
        {"NumBandeiraNetwork", {I{4}}, [&] { EXPECT_EQ(c.portas.numBandeira, 4); }},
        {"EngateCarroNetwork", {I{1}},
         [&] {
             // The number is kept as sent and also turned into the boolean, here 1 into true.
             EXPECT_EQ(c.carro.engateValue, 1);
             EXPECT_TRUE(c.carro.engate);
         }},
        {"MudarTracaoNetwork", {I{3}}, [&] { EXPECT_EQ(c.carro.numTracao, 3); }},
        {"AbrirFecharPortasNetwork", {I{3}},
         [&] {
             // One number picks the door: 3 opens portaRL. Checking that portaFR stays closed
             // shows that neighbouring doors are not moved along.
             EXPECT_TRUE(c.portas.portaRL);
             EXPECT_FALSE(c.portas.portaFR);
         }},
        {"AbrirFecharPortaFLNetwork", {true}, [&] { EXPECT_TRUE(animador(c).getBool("portaFL")); }},
        {"AbrirFecharPortaFRNetwork", {true, id}, [&] { EXPECT_TRUE(animador(outro).getBool("portaFR")); }},
        {"AbrirFecharPortaRLNetwork", {true, id}, [&] { EXPECT_TRUE(animador(outro).getBool("portaRL")); }},
        {"AbrirFecharPortaRRNetwork", {true, id}, [&] { EXPECT_TRUE(animador(outro).getBool("portaRR")); }},
        {"RegularVidrosNetwork", {I{2}, 0.8f}, [&] { EXPECT_EQ(animador(c).getFloat("vidroFR"), 0.8f); }},
        {"AbrirCapoCarroNetwork", {}, [&] { EXPECT_TRUE(c.carro._abrirCapo); }},
        {"AbrirTetoSolarNetwork", {}, [&] { EXPECT_TRUE(c.carro._abrirTetoSolar); }},
        {"AbrirFecharLonaNetwork", {true}, [&] { EXPECT_TRUE(c.carro._abrirLona); }},
        {"AbrirCapotaNetwork", {true}, [&] { EXPECT_TRUE(c.carro._abrirCapota); }},
        {"AbrirAerofolioNetwork", {true}, [&] { EXPECT_TRUE(c.carro._abrirAerofolio); }},
        {"AbrirPortaMalaNetwork", {0.45f}, [&] { EXPECT_EQ(c.carro.portaMalaFloat, 0.45f); }},
        {"LigarGiroFlexNetwork", {I{2}},
         [&] {
             // Needs the skin 2 bar to be active, which is arranged before the loop.
             EXPECT_TRUE(c.carroSkin.animatorSkin2Item->getBool("giroflex"));
             EXPECT_TRUE(c.carroSkin.giroFlexAudio->isPlaying()) << "2 is lights and siren";
         }},
        {"AtivarDesativarCaronaNetwork", {I{2}, false, id},
         [&] {
             // Seat 2 is switched off on the named car only. Its seat 1 and the receiver's own
             // seat 2 must stay on, which shows that both the number and the id were followed.
             EXPECT_FALSE(outro.player.posPlayerCaronaFora2->activeSelf());
             EXPECT_TRUE(outro.player.posPlayerCaronaFora1->activeSelf());
             EXPECT_TRUE(c.player.posPlayerCaronaFora2->activeSelf());
         }},
        {"IsKinematicON", {id}, [&] { EXPECT_TRUE(corpo(outro).isKinematic); }},
        // After the row above, so that it has something to undo.
        {"IsKinematicOff", {id}, [&] { EXPECT_FALSE(corpo(outro).isKinematic); }},
        // Sent to the tow truck, naming the car on its bed; the ramp itself is the truck's.
        {"SubirDescerReboqueNetwork", {I{1}, idC}, [&] { EXPECT_EQ(outro.caminhao.idNetworkViewCarro, idC); }},
    };
    // Makes the police bar of skin 2 active up front, because a hidden bar ignores the siren call
    // and that row would fail.
    c.carroSkin.skin2Item->setActive(true);
    for (const Chegada& chegada : chegadas) {
        SCOPED_TRACE(chegada.nome);
        // Only the ramp call is delivered to the truck. The name is turned into a string so that
        // the text is compared and not two pointers.
        Carro& receptor = std::string(chegada.nome) == "SubirDescerReboqueNetwork" ? outro : c;
        // Ends the test if the call could not be delivered, since the check would otherwise read
        // the state left by an earlier row.
        ASSERT_TRUE(garagem_test::Chamar(receptor, chegada.nome, chegada.args));
        chegada.conferir();
    }
}

}  // namespace
