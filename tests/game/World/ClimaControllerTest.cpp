// The weather: the room's time of day on every phone, the rain cycle's two pairs
// of fades and the button that waits for them, and the colour filter cycle.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/World.h"
#include "game/World/ClimaController.h"
#include "support/TelefoneConteudo.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Texture;
using engine::TexturePtr;
using game::ClimaController;
using garagem_test::SalaConteudo;
using garagem_test::TelefoneConteudo;

// Builds a weather controller on bare scene objects and reads its effects back from materials,
// probes and active flags. One helper wires the controller's fields, and the room fixture does
// that once per simulated phone after the room and its property exist, then runs two frames so the
// controllers start. Tests act inside a phone's world scope, advance time in frames at sixty to
// the second, and compare values along the fades. The filter test needs no room and uses a plain
// world.
constexpr int kLeticia = 1;
constexpr Color kAguaDia{0.1f, 0.5f, 0.9f, 1};
constexpr Color kAguaNoite{0.0f, 0.1f, 0.2f, 1};

TexturePtr Tex(const std::string& nome) { return std::make_shared<Texture>(Texture{nome}); }

// The weather's scene objects, as the map scene lays them out.
ClimaController& MontarClima(engine::World& mundo) {
    // Makes this world current while objects and components are created. It ends with the
    // function, so tests that click or call the controller open a scope of their own.
    engine::World::Scope escopo(mundo);
    GameObject& raiz = mundo.scenes().build("Clima", [](GameObject& r) {
        // The active state is set before the child is returned, so a component added to an
        // inactive child lands on an object that is already off.
        auto filho = [&](const char* nome, bool ativo = true) -> GameObject& {
            GameObject& o = r.world().scenes().create(nome, &r);
            o.setActive(ativo);
            return o;
        };
        auto& c = r.addComponent<ClimaController>();
        c.objEventoNoite = filho("EventoNoite", false);
        c.matHalloewn = std::make_shared<engine::Material>("Halloween");
        c.levelLightmapData = filho("Iluminacao").addComponent<engine::LightingScenarios>();
        for (const char* nome : {"CameraCarro", "CameraPersonagem"})
            c.Cameras.push_back(filho(nome).addComponent<engine::ColorGrading>());
        // The index is part of the reference, so a test can match filtersCam 3 with the texture
        // "Filtro3".
        for (int i = 0; i < 8; ++i) c.Filters.push_back(Tex("Filtro" + std::to_string(i)));
        game::ReflectionProbes& p = c.reflectionProbes;
        p.reflectionProbe0 = filho("Probe0").addComponent<engine::ReflectionProbe>();
        p.reflectionProbe1 = filho("Probe1").addComponent<engine::ReflectionProbe>();
        p.reflectionProbe2 = filho("Probe2").addComponent<engine::ReflectionProbe>();
        // The six names are made of probe number and time of day, which lets the test assemble the
        // one it expects: "P" + 1 + "Noite" gives "P1Noite".
        p.reflectionProbe0_Manha = Tex("P0Manha");
        p.reflectionProbe1_Manha = Tex("P1Manha");
        p.reflectionProbe2_Manha = Tex("P2Manha");
        p.reflectionProbe0_Noite = Tex("P0Noite");
        p.reflectionProbe1_Noite = Tex("P1Noite");
        p.reflectionProbe2_Noite = Tex("P2Noite");
        c.aguaPraia = {std::make_shared<engine::Material>("AguaPraia"), kAguaDia, kAguaNoite};
        GameObject& botaoDiaNoite = filho("BntDiaNoite");
        c.bntDiaNoite = botaoDiaNoite.addComponent<engine::Button>();
        c.bntChuva = filho("BntChuva").addComponent<engine::Button>();
        // The handler holds a Ref and checks it before the call, so a click does nothing once the
        // controller is gone. Clicking takes the same path as calling Chuva directly.
        c.bntChuva->onClick.push_back([clima = engine::Ref<ClimaController>(c)] {
            if (clima) clima->Chuva();
        });
        // Sound, particles and constraint sit on the one object that is switched on with the rain.
        // It starts off so that the tests see the controller turn it on.
        GameObject& chuva = filho("Chuva", false);
        c.chuva = chuva;
        c.somChuva = chuva.addComponent<engine::AudioSource>();
        c.chuvaParticula = chuva.addComponent<engine::ParticleSystem>();
        c.positionConstraint = chuva.addComponent<engine::PositionConstraint>();
        // Wetness has its own object because it outlasts the rain: when the cycle runs backwards,
        // the streets are still wet after the rain object is off.
        c.molhado = filho("Molhado", false);
        c.matMolhado = std::make_shared<engine::Material>("Molhado");
        c.matCeu = std::make_shared<engine::Material>("Ceu");
    });
    return *raiz.getComponent<ClimaController>();
}

// One phone in a room, with its character, and its weather started.
struct Mapa {
    // The room gets its properties first, then each phone gets its character and after that its
    // weather, so a starting controller finds both already there.
    explicit Mapa(net::Properties propriedades = {}, int telefones = 1) : sala(telefones, std::move(propriedades)) {
        for (int i = 0; i < telefones; ++i) {
            sala.criarPersonagem(sala.telefone(i), kLeticia);
            climas.push_back(&MontarClima(sala.telefone(i).mundo()));
        }
        sala.frames(2);
    }
    ClimaController& clima(std::size_t i = 0) { return *climas.at(i); }
    float ceu(const char* p, std::size_t i = 0) { return clima(i).matCeu->getFloat(p); }
    float molhado(const char* p) { return clima().matMolhado->getFloat(p); }
    // Adding a half rounds to the nearest frame. 2.45 s is 147 frames, and a product a hair below
    // 147 would otherwise be cut to 146.
    void segundos(double s) { sala.frames(static_cast<int>(s * 60 + 0.5)); }

    SalaConteudo sala;
    // Borrowed pointers to components that live in the worlds of the room above; they are valid
    // only as long as it is.
    std::vector<ClimaController*> climas;
};

// Day needs either no property at all or exactly the text "dia". The comparison is case-sensitive,
// so "Dia" gives night, and so does a value that is not text.
TEST(ClimaDiaNoite, TheRoomsTimeOfDaySetsTheMood) {
    struct Caso {
        const char* nome;
        std::optional<net::NetValue> gameMode;
        bool noite;
    };
    const Caso casos[] = {
        {"no property", std::nullopt, false},
        {"dia", net::NetValue(std::string("dia")), false},
        {"noite", net::NetValue(std::string("noite")), true},
        {"any other text", net::NetValue(std::string("Dia")), true},
        {"not a text", net::NetValue(std::int32_t{1}), true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        net::Properties propriedades;
        if (caso.gameMode) propriedades.emplace_back("gameMode", *caso.gameMode);
        // A new room for each case, since the mood is taken up when the controller starts and
        // materials keep what an earlier case wrote.
        Mapa mapa(propriedades);
        ClimaController& c = mapa.clima();
        // Lighting scenario 0 is the day and 1 is the night.
        EXPECT_EQ(c.levelLightmapData->loaded(), caso.noite ? 1 : 0);
        EXPECT_EQ(c.diaNoite, !caso.noite);
        const char* momento = caso.noite ? "Noite" : "Manha";
        EXPECT_EQ(c.reflectionProbes.reflectionProbe0->texture->reference, std::string("P0") + momento);
        EXPECT_EQ(c.reflectionProbes.reflectionProbe1->texture->reference, std::string("P1") + momento);
        EXPECT_EQ(c.reflectionProbes.reflectionProbe2->texture->reference, std::string("P2") + momento);
        EXPECT_EQ(mapa.ceu("_Clima"), caso.noite ? 1 : 0);
        EXPECT_EQ(mapa.ceu("_Nublado"), 0);
        EXPECT_EQ(mapa.molhado("_Chuva"), 0);
        EXPECT_EQ(mapa.molhado("_Molhar"), 0);
        EXPECT_EQ(c.aguaPraia.matAguaPraia->color(), caso.noite ? kAguaNoite : kAguaDia);
        EXPECT_EQ(c.objEventoNoite->activeSelf(), caso.noite);
        EXPECT_EQ(c.matHalloewn->getFloat("_HalloweenNoite"), caso.noite ? 1 : 0);
        EXPECT_FALSE(c.bntDiaNoite->enabled());
        EXPECT_EQ(mapa.sala.telefone(0).mundo().scenes().activeScene(), "MapaNovo");
    }
}

TEST(ClimaDiaNoite, EveryPhoneOfTheRoomGetsTheRoomsMood) {
    Mapa mapa({{"gameMode", net::NetValue(std::string("noite"))}}, 3);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(mapa.clima(i).levelLightmapData->loaded(), 1) << "phone " << i;
}

// Starts at night with rain and cloud values planted by hand, so the zeros found afterwards must
// come from the call. Lighting, probes and the sky return to day.
TEST(ClimaDiaNoite, InicializarGameForcesADryClearDayAndLeavesWaterAndDecoration) {
    Mapa mapa({{"gameMode", net::NetValue(std::string("noite"))}});
    ClimaController& c = mapa.clima();
    engine::World::Scope escopo(mapa.sala.telefone(0).mundo());
    c.matMolhado->setFloat("_Chuva", 0.5f);
    c.matCeu->setFloat("_Nublado", 0.5f);
    c.InicializarGame();
    EXPECT_EQ(c.levelLightmapData->loaded(), 0);
    EXPECT_TRUE(c.diaNoite);
    EXPECT_EQ(c.reflectionProbes.reflectionProbe1->texture->reference, "P1Manha");
    EXPECT_EQ(mapa.ceu("_Clima"), 0);
    EXPECT_EQ(mapa.ceu("_Nublado"), 0);
    EXPECT_EQ(mapa.molhado("_Chuva"), 0);
    EXPECT_EQ(c.matHalloewn->getFloat("_HalloweenNoite"), 0);
    // Water colour and the event object keep their night state, while the float on the
    // decoration's material has gone back to 0.
    EXPECT_EQ(c.aguaPraia.matAguaPraia->color(), kAguaNoite);
    EXPECT_TRUE(c.objEventoNoite->activeSelf());
}

// Elapsed time at the checks is 2.5, 4.95, 5.05, 7.55, 9.95 and 10.15 s. The cloud value is time /
// 5, so 4.95 s gives 0.99; wetness follows the same slope from the fifth second, and the button
// returns after the tenth.
TEST(ClimaChuva, CloudsForFiveSecondsThenRainsAndWetsForFiveMore) {
    Mapa mapa;
    ClimaController& c = mapa.clima();
    {
        engine::World::Scope escopo(mapa.sala.telefone(0).mundo());
        c.bntChuva->click();
    }
    EXPECT_TRUE(c.chovendo);
    EXPECT_FALSE(c.bntChuva->interactable);
    EXPECT_EQ(mapa.ceu("_Nublado"), 0);

    mapa.segundos(2.5);
    EXPECT_NEAR(mapa.ceu("_Nublado"), 0.5f, 0.01f);
    EXPECT_FALSE(c.chuva->activeSelf());

    mapa.segundos(2.45);
    EXPECT_GT(mapa.ceu("_Nublado"), 0.98f);
    EXPECT_LT(mapa.ceu("_Nublado"), 1);
    EXPECT_FALSE(c.chuva->activeSelf());
    EXPECT_FALSE(c.molhado->activeSelf());

    mapa.segundos(0.1);
    EXPECT_TRUE(c.chuva->activeSelf());
    EXPECT_TRUE(c.chuvaParticula->isPlaying());
    EXPECT_TRUE(c.somChuva->isPlaying());
    EXPECT_TRUE(c.molhado->activeSelf());
    // The first fade ends without reaching 1, so this stays a strict comparison even though the
    // rain has begun.
    EXPECT_LT(mapa.ceu("_Nublado"), 1);
    EXPECT_LT(mapa.molhado("_Chuva"), 0.05f);
    EXPECT_FALSE(c.bntChuva->interactable);

    // The rain holder sits on the character, wherever it walks.
    game::PersonagemController* personagem;
    {
        engine::World::Scope escopo(mapa.sala.telefone(0).mundo());
        personagem = game::PersonagemController::instance();
    }
    ASSERT_NE(personagem, nullptr);
    // A single source of weight 1 puts the rain exactly at the character, which is why the
    // position below is compared without a tolerance.
    ASSERT_EQ(c.positionConstraint->sourceCount(), 1u);
    EXPECT_EQ(c.positionConstraint->source(0).weight, 1);
    personagem->transform().setPosition({12, 0, -4});
    mapa.segundos(2.5);
    EXPECT_EQ(c.chuva->transform().position(), (engine::Vector3{12, 0, -4}));
    EXPECT_NEAR(mapa.molhado("_Chuva"), 0.5f, 0.02f);
    // Both wetness floats are driven by one fade and must match exactly.
    EXPECT_EQ(mapa.molhado("_Molhar"), mapa.molhado("_Chuva"));

    mapa.segundos(2.4);
    EXPECT_GT(mapa.molhado("_Molhar"), 0.97f);
    EXPECT_FALSE(c.bntChuva->interactable);
    mapa.segundos(0.2);
    EXPECT_TRUE(c.bntChuva->interactable);
    EXPECT_LT(mapa.molhado("_Molhar"), 1);
    EXPECT_TRUE(c.chuva->activeSelf());
}

// Counted from the second press, the sky clears until 5 s and the streets dry until 10 s. At 5.1 s
// wetness is about 1 - 0.1 / 5 = 0.98, and at 9.9 s about 0.02.
TEST(ClimaChuva, PressingAgainClearsTheSkyThenDriesTheStreets) {
    Mapa mapa;
    ClimaController& c = mapa.clima();
    auto tocar = [&] {
        engine::World::Scope escopo(mapa.sala.telefone(0).mundo());
        c.bntChuva->click();
    };
    tocar();
    // Slightly more than the ten seconds of the first cycle; a press before that would meet a
    // button that is not interactable.
    mapa.segundos(10.2);
    ASSERT_TRUE(c.bntChuva->interactable);

    tocar();
    EXPECT_FALSE(c.chovendo);
    EXPECT_FALSE(c.bntChuva->interactable);
    // Read before a frame has run: the fall starts from a full 1, although the rise ended just
    // under it.
    EXPECT_EQ(mapa.ceu("_Nublado"), 1);
    mapa.segundos(2.5);
    EXPECT_NEAR(mapa.ceu("_Nublado"), 0.5f, 0.01f);
    EXPECT_TRUE(c.chuva->activeSelf());

    mapa.segundos(2.6);
    EXPECT_FALSE(c.chuva->activeSelf());
    EXPECT_FALSE(c.chuvaParticula->isPlaying());
    EXPECT_FALSE(c.somChuva->isPlaying());
    // The rain goes at the turn between the two fades; the wet object waits for the end of the
    // second.
    EXPECT_TRUE(c.molhado->activeSelf());
    EXPECT_GT(mapa.molhado("_Chuva"), 0.95f);

    mapa.segundos(4.8);
    EXPECT_LT(mapa.molhado("_Chuva"), 0.03f);
    EXPECT_TRUE(c.molhado->activeSelf());
    EXPECT_FALSE(c.bntChuva->interactable);
    mapa.segundos(0.2);
    EXPECT_FALSE(c.molhado->activeSelf());
    EXPECT_TRUE(c.bntChuva->interactable);
}

TEST(ClimaChuva, OnePhonesRainIsNobodyElses) {
    Mapa mapa({}, 2);
    {
        engine::World::Scope escopo(mapa.sala.telefone(0).mundo());
        mapa.clima(0).Chuva();
    }
    // Six seconds is past the cloud fade, so phone 0 is already raining while phone 1 must still
    // show its starting state.
    mapa.segundos(6);
    EXPECT_GT(mapa.ceu("_Nublado", 0), 0.9f);
    EXPECT_TRUE(mapa.clima(0).chuva->activeSelf());
    EXPECT_EQ(mapa.ceu("_Nublado", 1), 0);
    EXPECT_FALSE(mapa.clima(1).chuva->activeSelf());
    EXPECT_FALSE(mapa.clima(1).chovendo);
}

TEST(ClimaFiltro, EightPressesCycleThroughEveryFilterBackToTheFirst) {
    engine::World mundo;
    ClimaController& c = MontarClima(mundo);
    mundo.runFrames(1);
    engine::World::Scope escopo(mundo);
    // The index starts at 0, so the first press shows filter 1. The eighth wraps to 0 and the
    // ninth proves that the cycle goes on.
    const int esperados[] = {1, 2, 3, 4, 5, 6, 7, 0, 1};
    for (int esperado : esperados) {
        c.MudarFiltro();
        EXPECT_EQ(c.filtersCam, esperado);
        for (const auto& camera : c.Cameras)
            EXPECT_EQ(camera->lookupTexture->reference, "Filtro" + std::to_string(esperado));
    }
}

}  // namespace
