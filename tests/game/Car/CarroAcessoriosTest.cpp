// Neon, traction, siren and the tow truck's ramp call.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CarroPartesFixture.h"
#include "engine/GameObject.h"
#include "net/WireCodec.h"
#include "support/Sala.h"

namespace {

using engine::Color;
using engine::Vector3;
using game::Carro;
using garagem_test::Chamar;
using garagem_test::Sala;
using garagem_test::TelefoneCompleto;
using ::testing::ElementsAre;
using vehicle::DriveType;

using I = std::int32_t;

// The arguments of every buffered call of that name, in sending order.
std::vector<std::vector<net::NetValue>> ArgumentosNoBuffer(const Sala& sala, const std::string& metodo) {
    // Reads the room's stored messages, which a late joiner would receive, and not the list of
    // calls sent. A replaced call therefore no longer appears here.
    std::vector<std::vector<net::NetValue>> todos;
    for (const auto& b : sala.room()->buffer) {
        net::Decoded d = net::decode(b.message);
        // Messages that do not decode are passed over, and so are those that are not remote calls
        // or carry another method name.
        if (!d.message) continue;
        if (auto* rpc = std::get_if<net::msg::RpcArrived>(&*d.message); rpc && rpc->method == metodo)
            todos.push_back(rpc->args);
    }
    return todos;
}

// The quality is set before each call, because the test looks at the light right after the call
// has been applied.
TEST(CarroNeon, NeonStaysDarkAtGraphicsQualityZeroAndLightsInItsColourAbove) {
    TelefoneCompleto t;
    Carro& carro = t.carroMenu();
    engine::Light& neon = *carro.neonCarro.neon;
    t.telefone.save().SetQualidade(0);
    ASSERT_TRUE(Chamar(carro, "NeonCarroNetwork", {true, Vector3{0, 1, 0}}));
    EXPECT_FALSE(neon.enabled());
    // The colour is recorded even while the light stays off, with alpha 1 added to the three
    // numbers that were sent.
    EXPECT_EQ(carro.neonCarro.corNeon, (Color{0, 1, 0, 1}));

    for (int qualidade : {1, 2}) {
        t.telefone.save().SetQualidade(qualidade);
        ASSERT_TRUE(Chamar(carro, "NeonCarroNetwork", {true, Vector3{0, 1, 0}}));
        EXPECT_TRUE(neon.enabled()) << "quality " << qualidade;
        EXPECT_EQ(neon.color, (Color{0, 1, 0, 1}));
    }
    ASSERT_TRUE(Chamar(carro, "NeonCarroNetwork", {false, Vector3{0, 1, 0}}));
    EXPECT_FALSE(neon.enabled());
}

// Follows the colour from the panel's setter on the owner's phone to the light of the copy on the
// other phone.
TEST(CarroNeon, ThePaintPanelColourIsWhatTheOwnCarSends) {
    Sala sala(2);
    Carro& carro = sala.criarCarro(sala.telefone(0), 3);
    sala.frames(4);
    {
        engine::World::Scope scope(sala.telefone(0).mundo());
        // The colour must be chosen before NeonCarro, since that is the call that sends it.
        carro.ChangerColorNeonCarro(Color{1, 0, 1, 1});
        carro.NeonCarro(true);
    }
    // Gives the call time to reach the second phone before its copy is read.
    sala.frames(2);
    Carro& copia = *sala.copia(sala.telefone(1), carro);
    EXPECT_EQ(copia.neonCarro.corNeon, (Color{1, 0, 1, 1}));
    EXPECT_TRUE(copia.neonCarro.neon->enabled());
    EXPECT_EQ(copia.neonCarro.neon->color, (Color{1, 0, 1, 1}));
}

TEST(CarroTracao, TractionOneToThreeSetsTheDriveTypeAndAnyOtherValueLeavesIt) {
    TelefoneCompleto t;
    Carro& carro = t.carroMenu();
    // Starting and ending with 3 makes the drive type change at each later step and leaves
    // AllWheel as the known state for the values refused below.
    const std::pair<I, DriveType> validos[] = {
        {3, DriveType::AllWheel}, {1, DriveType::FrontWheel}, {2, DriveType::RearWheel}, {3, DriveType::AllWheel}};
    for (auto [tracao, tipo] : validos) {
        ASSERT_TRUE(Chamar(carro, "MudarTracaoNetwork", {tracao}));
        EXPECT_EQ(carro.carro.controladorVeiculo->driveType, tipo) << tracao;
    }
    // These go through the public operation, not the arriving call. AllWheel was set by the last
    // valid row, so a value that slipped through as 1 or 2 would show.
    for (I tracao : {4, 0, -3}) {
        carro.MudarTracao(tracao);
        EXPECT_EQ(carro.carro.controladorVeiculo->driveType, DriveType::AllWheel) << tracao;
    }
}

// The member pointer lets one loop reach a different animator for each skin.
struct SireneCaso {
    I skin;
    const char* barra;
    engine::Ref<engine::Animator> game::CarroSkin::*animador;
};

TEST(CarroSirene, SirenValuesLightTheBarOfThePoliceOrAmbulanceSkinAndPlayTheSirenOnlyAtTwo) {
    const SireneCaso casos[] = {
        {2, "police skin 2", &game::CarroSkin::animatorSkin2Item},
        {3, "police skin 3", &game::CarroSkin::animatorSkin3Item},
        {5, "ambulance skin 5", &game::CarroSkin::animatorSkin5Item},
    };
    TelefoneCompleto t;
    Carro& carro = t.carroMenu();
    engine::AudioSource& sirene = *carro.carroSkin.giroFlexAudio;
    for (const SireneCaso& c : casos) {
        SCOPED_TRACE(c.barra);
        carro.carroSkin.numSkin = c.skin;
        // Applies the skin number just written, so that the matching bar is the one in use when
        // the siren calls arrive.
        carro.MudarCorCarroAplicar();
        engine::Animator& barra = *(carro.carroSkin.*c.animador);

        ASSERT_TRUE(Chamar(carro, "LigarGiroFlexNetwork", {I{2}}));
        EXPECT_TRUE(barra.getBool("giroflex"));
        EXPECT_TRUE(sirene.isPlaying());
        ASSERT_TRUE(Chamar(carro, "LigarGiroFlexNetwork", {I{1}}));
        EXPECT_TRUE(barra.getBool("giroflex"));
        EXPECT_FALSE(sirene.isPlaying()) << "lights only";
        // Returns to 2 first, so that the 0 that follows has both lights and sound to switch off.
        ASSERT_TRUE(Chamar(carro, "LigarGiroFlexNetwork", {I{2}}));
        ASSERT_TRUE(Chamar(carro, "LigarGiroFlexNetwork", {I{0}}));
        EXPECT_FALSE(barra.getBool("giroflex"));
        EXPECT_FALSE(sirene.isPlaying());
    }
    // True because the loop ended on skin 5, the ambulance. The skin 2 bar went dark in its own
    // round and stayed so while later rounds lit other bars, which is why the order of the cases
    // matters.
    EXPECT_TRUE(carro.carroSkin.ambulanciaAtiva);
    EXPECT_FALSE(carro.carroSkin.animatorSkin2Item->getBool("giroflex")) << "a hidden bar is left alone";
}

// Sends the strongest value, 2, to a car whose skin was never set, so neither sound nor bar may
// react.
TEST(CarroSirene, WithoutASirenSkinNothingLightsOrPlays) {
    TelefoneCompleto t;
    Carro& carro = t.carroMenu();
    ASSERT_TRUE(Chamar(carro, "LigarGiroFlexNetwork", {I{2}}));
    EXPECT_FALSE(carro.carroSkin.giroFlexAudio->isPlaying());
    for (auto* barra : {carro.carroSkin.animatorSkin2Item.get(), carro.carroSkin.animatorSkin3Item.get(),
                        carro.carroSkin.animatorSkin5Item.get()})
        EXPECT_FALSE(barra->getBool("giroflex"));
}

// The ramp state is flipped by the owner and travels with the id of the carried car, so one call
// describes the whole truck.
TEST(CarroReboque, TheTowTruckFlipsItsRampAndSendsTheNewStateWithTheCarriedCar) {
    Sala sala(2);
    Carro& guincho = sala.criarCarro(sala.telefone(0), 200);
    Carro& sedan = sala.criarCarro(sala.telefone(0), 3);
    sala.frames(4);
    {
        engine::World::Scope scope(sala.telefone(0).mundo());
        // An arbitrary id that only has to survive the journey: it is expected on the copy and in
        // the room's buffer.
        guincho.caminhao.idNetworkViewCarro = 77;
        guincho.UsarReboque();
        EXPECT_TRUE(guincho.caminhao.abrirReboque);
        sedan.UsarReboque();
        EXPECT_FALSE(sedan.caminhao.abrirReboque) << "only the tow truck has a ramp";
    }
    sala.frames(2);
    EXPECT_EQ(sala.copia(sala.telefone(1), guincho)->caminhao.idNetworkViewCarro, 77);
    {
        engine::World::Scope scope(sala.telefone(0).mundo());
        // The second flip closes the ramp and sends 0 with the same 77. The buffer must then hold
        // that single call, without the earlier 1.
        guincho.UsarReboque();
        EXPECT_FALSE(guincho.caminhao.abrirReboque);
    }
    sala.frames(2);
    // The latest call says where the ramp is and what it holds: the room keeps that one.
    EXPECT_THAT(ArgumentosNoBuffer(sala, "SubirDescerReboqueNetwork"),
                ElementsAre(ElementsAre(net::NetValue(I{0}), net::NetValue(I{77}))));
}

}  // namespace
