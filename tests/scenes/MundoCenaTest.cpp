// What the map's zones do when the own character or car goes in and out: the
// trailer's LED corner, the clothing store, the construction gate and the
// easter eggs' effect, each in "MapaNovo" as built from content.

#include <gtest/gtest.h>

#include <string>

#include "engine/Animator.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "game/Car/Carro.h"
#include "game/Character/LojaDeRoupa.h"
#include "game/Character/PersonagemController.h"
#include "game/Persistence/SaveController.h"
#include "game/Tags.h"
#include "game/Trailer/Carrocinha.h"
#include "scenes/MundoCena.h"
#include "support/SalaOnline.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using garagem_test::SalaOnline;

// Tests zones by teleporting the own character, the own car or a car made on the spot onto a named
// zone object, running a few frames so the zone can react, and reading the resulting state of
// lights, panels, animators and particles. The tests build a Mapa, which puts one phone in the
// room and parks its character and car far away; levar and tirar then make the visits. The Mapa
// keeps its phone's world scope open for as long as it lives, so Instance() lookups and direct
// clicks in a test run inside that world.
constexpr int kWilson = 4;
constexpr Vector3 kLonge{300, 0, 300};

// One phone in the map with its own car and character, both standing far from every zone.
struct Mapa {
    explicit Mapa(int idPlayer = kWilson) : telefone(sala.entrar({"jogador1", 0, idPlayer})), escopo(telefone.mundo()) {
        personagem = sala.personagemProprio(telefone);
        carro = sala.carroProprio(telefone);
        // The car waits 20 units further along z than the character, at (300, 0, 320), so the two
        // do not start in the same spot.
        carro->transform().setPosition(kLonge + Vector3{0, 0, 20});
        personagem->transform().setPosition(kLonge);
        sala.frames(3);
    }
    GameObject& objeto(const std::string& nome) {
        GameObject* o = sala.objetoDoMapa(telefone, nome);
        // Throws because a gtest ASSERT cannot be used in a function that returns a reference;
        // gtest reports the exception as a failure of the running test. Objects that are switched
        // off are found too, which the activeSelf() checks on closed panels depend on.
        if (!o) throw std::runtime_error("no " + nome + " in the map");
        return *o;
    }
    // Into the middle of the named zone, or out to where it stood at first.
    void levar(engine::Component& quem, const std::string& zona) {
        // The position jumps in one step, so nothing between the old place and the zone is
        // touched. The frames afterwards give the zone time to notice.
        quem.transform().setPosition(objeto(zona).transform().position());
        sala.frames(3);
    }
    void tirar(engine::Component& quem, Vector3 para = kLonge) {
        quem.transform().setPosition(para);
        sala.frames(3);
    }

    // The order of these members matters: sala must exist before entrar gives the phone, and the
    // phone before its scope. Destruction runs backwards, so the scope closes before the room
    // goes.
    SalaOnline sala;
    garagem_test::TelefoneConteudo& telefone;
    engine::World::Scope escopo;
    game::PersonagemController* personagem = nullptr;
    game::Carro* carro = nullptr;
};

TEST(CantoLedCarretinha, StandingInItLightsAFittedKitAndLeavingPutsOutOnlyWhatItLit) {
    struct Caso {
        const char* nome;
        bool kit, acesasAntes;
        // Expected lighting while the character stands in the corner, and after it has left.
        bool dentro, depois;
    };
    const Caso casos[] = {
        {"kit fitted, LEDs off", true, false, true, false},
        {"kit fitted, LEDs on from the workshop", true, true, true, true},
        {"no kit", false, false, false, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new map for each case; the kit and the LEDs are then both set explicitly, also when
        // false, so no case leans on a default.
        Mapa m;
        game::Carrocinha& trailer = *game::Carrocinha::Instance();
        game::SaveController& save = *game::SaveController::Instance();
        save.SetPecaCarretinhaBoll(trailer.idCarretinha, save.PecaCarretinha.ledSom, caso.kit);
        trailer.LedSomCarretinha(caso.acesasAntes);
        // Lit means both the trailer's flag and the actual point light, so a flag set without its
        // light does not pass as lit.
        auto acesas = [&] { return trailer.ledSomCarroLigado && trailer.LedSom_PointLight->enabled(); };

        m.levar(*m.personagem, "CantoLedCarretinha");
        EXPECT_EQ(acesas(), caso.dentro);
        m.tirar(*m.personagem);
        EXPECT_EQ(acesas(), caso.depois);
    }
}

// The map with its clothing store in the HUD.
struct MapaComLoja : Mapa {
    // The Mapa base is complete by now, so the phone is already in the map when the store is
    // looked up.
    MapaComLoja() {
        loja = telefone.mundo().scenes().findObjectOfType<game::LojaDeRoupa>();
    }
    bool aberta() { return objeto("TelaLojaRoupa").activeSelf(); }
    GameObject& abrir() { return objeto("BntLojaRoupa"); }

    game::LojaDeRoupa* loja = nullptr;
};

TEST(LojaDeRoupaNoMapa, SteppingInOpensTheStoreOnTheOwnCharacterAndSteppingOutClosesIt) {
    MapaComLoja m;
    EXPECT_FALSE(m.abrir().activeSelf()) << "offered only in the store";
    m.levar(*m.personagem, "LojaDeRoupa");
    EXPECT_TRUE(m.aberta());
    EXPECT_TRUE(m.abrir().activeSelf());
    // The phone joined with player id 4, and the store must pick that same id by itself.
    EXPECT_EQ(m.loja->playerEscolhido, kWilson);
    EXPECT_TRUE(m.loja->painelWilson->activeSelf());
    EXPECT_FALSE(m.loja->painelLeo->activeSelf());

    // Dressed in the map: the own character takes it and the store keeps it.
    m.loja->skinsWilson.at(3)->getComponent<engine::Button>()->click();
    // Outfit 1 is taken from the panel of skin 3, so the skin is clicked first. The character must
    // then report skin 3 with outfit 1, and the save must return 1 for player 4, skin 3.
    m.loja->painelSkinsWilson3_conteudo.at(1)->getComponent<engine::Button>()->click();
    m.sala.frames(3);
    EXPECT_EQ(m.personagem->personagem.numMeshSkinEscolhido, 3);
    EXPECT_EQ(m.personagem->personagem.numRoupaEscolhida, 1);
    EXPECT_EQ(game::SaveController::Instance()->GetRoupaPersonagem(kWilson, 3), 1);

    m.tirar(*m.personagem);
    EXPECT_FALSE(m.aberta());
    EXPECT_FALSE(m.abrir().activeSelf());
}

TEST(LojaDeRoupaNoMapa, ClosedWithItsBackButtonItOpensAgainFromItsOpenerOrOnTheNextVisit) {
    MapaComLoja m;
    engine::Button& voltar = *m.objeto("BntVoltarLojaRoupa").getComponent<engine::Button>();
    m.levar(*m.personagem, "LojaDeRoupa");
    voltar.click();
    EXPECT_FALSE(m.aberta());
    // The back button closes only the screen: the character is still in the zone, so the opener
    // stays.
    ASSERT_TRUE(m.abrir().activeSelf());
    m.abrir().getComponent<engine::Button>()->click();
    EXPECT_TRUE(m.aberta());
    // Closed again before walking out, so that the exit is tested on a store that is already shut.
    voltar.click();
    m.tirar(*m.personagem);
    EXPECT_FALSE(m.aberta()) << "leaving a closed store opens nothing";
    EXPECT_FALSE(m.abrir().activeSelf());
    m.levar(*m.personagem, "LojaDeRoupa");
    EXPECT_TRUE(m.aberta());
}

TEST(PortaoConstrucao, AnInteractiveCarOpensTheGateWhileItStandsInItsZone) {
    Mapa m;
    engine::Animator& portao = *m.objeto("Portao").getComponent<engine::Animator>();
    GameObject& carro = m.telefone.mundo().scenes().create("CarroInterativo");
    // The tag is what sets this car apart for the gate; the body and collider let the zone detect
    // it.
    carro.setTag(game::tags::kCarroInteragir);
    carro.addComponent<engine::Rigidbody>();
    carro.addComponent<engine::Collider>();
    carro.transform().setPosition(kLonge);
    m.sala.frames(2);
    m.levar(*m.carro, "PortaoConstrucao");
    EXPECT_FALSE(portao.getBool("Aberto")) << "the own car is no interactive car";
    // Back to the car's own starting place, not the default kLonge, and out of the zone before the
    // tagged car arrives, so the gate's opening can only come from that one.
    m.tirar(*m.carro, kLonge + Vector3{0, 0, 20});
    carro.transform().setPosition(m.objeto("PortaoConstrucao").transform().position());
    m.sala.frames(3);
    EXPECT_TRUE(portao.getBool("Aberto"));
    carro.transform().setPosition(kLonge);
    m.sala.frames(3);
    EXPECT_FALSE(portao.getBool("Aberto"));
}

TEST(EfeitoEasterEgg, AFoundEggBurstsItsEffectForAFewSecondsAndAnotherModelsEggStaysQuiet) {
    struct Caso {
        const char* zona;
        bool achado;
    };
    // The own car is model 0: the Cros eggs are its own, the Golf's is not.
    const Caso casos[] = {{"EggCros", true}, {"EggGolf", false}, {"EggDoisCarros", true}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.zona);
        Mapa m;
        // The effect's object is named after its zone: "EggCros" gives "EfeitoEggCros".
        engine::ParticleSystem& efeito =
            *m.objeto(std::string("Efeito") + caso.zona).getComponent<engine::ParticleSystem>();
        m.levar(*m.carro, caso.zona);
        EXPECT_EQ(efeito.isPlaying(), caso.achado);
        m.tirar(*m.carro);
        // The wait starts after the car has left, so 3.5 seconds must be enough for a burst to
        // end. For the Golf's egg the effect is quiet at both checks.
        m.sala.segundos(3.5);
        EXPECT_FALSE(efeito.isPlaying());
    }
}

}  // namespace
