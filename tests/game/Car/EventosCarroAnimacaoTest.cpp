// The car's sound effects and the siren flares.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "CarroPartesFixture.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "game/Car/LensFlareGiroFlex.h"
#include "support/Sala.h"

namespace {

using game::Carro;
using game::EventosCarroAnimacao;
using garagem_test::Sala;
using garagem_test::TelefoneCompleto;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The first call comes at about 0.3 seconds and leaves no clip; the second round comes at about
// 0.6, past the half second. Muting does not keep clips out of oneShots, so the test can read them
// from a menu car that is muted.
TEST(EventosCarroAnimacao, TheSourceStaysOffForHalfASecondAndTheMenuCarIsMuted) {
    TelefoneCompleto t;
    Carro& carro = t.telefone.criarCarroMenu(garagem_test::kCarroCompleto);
    t.telefone.segundos(0.3);
    EventosCarroAnimacao& eventos = *carro.eventosCarroAnimacao;
    eventos.AbrirPortaCarro();
    EXPECT_THAT(eventos.audioSource->oneShots(), IsEmpty()) << "no sound while the car appears";
    t.telefone.segundos(0.3);
    eventos.AbrirPortaCarro();
    eventos.SomBatidaForteCarro();
    EXPECT_THAT(eventos.audioSource->oneShots(), ElementsAre("efeitos/abrirPorta", "efeitos/batidaForte"));
    EXPECT_TRUE(eventos.audioSource->mute);
}

TEST(EventosCarroAnimacao, TheOwnCarIsHeard) {
    Sala sala(1);
    Carro& carro = sala.criarCarro(sala.telefone(0), 3);
    sala.segundos(0.6);
    EXPECT_FALSE(carro.eventosCarroAnimacao->audioSource->mute);
    EXPECT_TRUE(carro.eventosCarroAnimacao->audioSource->enabled());
}

// The counts fit three wheel clips and four sound clips: 600 / 3 and 800 / 4 both give 200 plays
// expected per clip. The bounds of 150 and 250 lie about four standard deviations away, and the
// fixed seed makes the outcome repeatable.
TEST(EventosCarroAnimacao, EffectClipsAreChosenUniformlyAndRepeatablyFromTheWorldsSeed) {
    auto sortear = [](std::uint64_t semente) {
        TelefoneCompleto t;
        EventosCarroAnimacao& eventos = *t.carroMenu().eventosCarroAnimacao;
        // Seeded after the car exists, so draws made while it was being created cannot shift the
        // sequence under test.
        engine::Random::of(t.telefone.mundo()).seed(semente);
        for (int i = 0; i < 600; ++i) eventos.SomEfeitoRodas();
        for (int i = 0; i < 800; ++i) eventos.SomEfeitoSom();
        return eventos.audioSource->oneShots();
    };
    const auto sons = sortear(7);
    std::map<std::string, int> vezes;
    for (const auto& s : sons) ++vezes[s];
    ASSERT_EQ(vezes.size(), 7u) << "every clip of both sets plays";
    for (const auto& [clip, n] : vezes) {
        EXPECT_GT(n, 150) << clip;
        EXPECT_LT(n, 250) << clip;
    }
    EXPECT_EQ(sortear(7), sons) << "the same seed draws the same clips";
    EXPECT_NE(sortear(8), sons);
}

// Each test starts with the car in skin 2, the flare found under that skin's item, and one camera
// 4 units away.
struct Flare : ::testing::Test {
    TelefoneCompleto t;
    Carro& carro = t.carroMenu();
    game::LensFlareGiroFlex* flare = nullptr;
    vehicle::VehicleCamera* camera = nullptr;

    void SetUp() override {
        // The number must be set before the change is applied, because the flare is then looked up
        // under skin2Item.
        carro.carroSkin.numSkin = 2;
        carro.MudarCorCarroAplicar();
        flare = carro.carroSkin.skin2Item->getComponentInChildren<game::LensFlareGiroFlex>();
        ASSERT_NE(flare, nullptr);
        camera = &novaCamera("CameraCarro", 4);
    }
    vehicle::VehicleCamera& novaCamera(const std::string& nome, float distancia) {
        auto& cam = t.telefone.mundo().scenes().create(nome).addComponent<vehicle::VehicleCamera>();
        // The offset lies on one axis, so the distance to the flare is exactly the given number.
        cam.transform().setPosition(flare->transform().position() + engine::Vector3{0, 0, distancia});
        return cam;
    }
    // Runs up to and including the next frame whose number is a multiple of 15.
    void ateProximoDecimoQuinto() {
        // Steps before it tests, so a call made on frame 30 runs on to frame 45 instead of
        // returning at once.
        do t.telefone.frames();
        while (t.telefone.mundo().clock().frameCount() % 15 != 0);
    }
    // Expected brightness at distance d: 0.495 at 4, 0.99 at 2 and 0.2475 at 8, so half the
    // distance doubles it.
    static float brilho(float d) { return (4 / d) * 1.5f * 0.99f / 3; }
};

TEST_F(Flare, BrightnessFollowsTheCameraDistanceOnEveryFifteenthFrameOnly) {
    ateProximoDecimoQuinto();
    EXPECT_FLOAT_EQ(flare->finalFlareBrightness, brilho(4));
    EXPECT_FLOAT_EQ(flare->lensFlare1->brightness, brilho(4));
    EXPECT_FLOAT_EQ(flare->lensFlare2->brightness, brilho(4));

    camera->transform().setPosition(flare->transform().position() + engine::Vector3{0, 2, 0});
    // The last update was on a multiple of 15, so 14 frames stop one short of the next and the
    // single frame below reaches it.
    t.telefone.frames(14);
    EXPECT_FLOAT_EQ(flare->lensFlare1->brightness, brilho(4)) << "not between the fifteenth frames";
    t.telefone.frames();
    EXPECT_FLOAT_EQ(flare->lensFlare1->brightness, brilho(2));
}

TEST_F(Flare, TheFlareTakesTheActiveCameraWhenItsOwnIsGoneOrAnother) {
    ateProximoDecimoQuinto();
    EXPECT_EQ(flare->mainCamera.get(), camera);
    camera->gameObject().setActive(false);
    vehicle::VehicleCamera& outra = novaCamera("CameraPersonagem", 8);
    ateProximoDecimoQuinto();
    EXPECT_EQ(flare->mainCamera.get(), &outra);
    EXPECT_FLOAT_EQ(flare->lensFlare2->brightness, brilho(8));
}

TEST_F(Flare, ACameraOnTheFlareKeepsTheLastBrightness) {
    ateProximoDecimoQuinto();
    // Distance zero would put a zero under the division in the formula; the brightness has to stay
    // at the 0.495 of distance 4.
    camera->transform().setPosition(flare->transform().position());
    ateProximoDecimoQuinto();
    EXPECT_FLOAT_EQ(flare->lensFlare1->brightness, brilho(4));
}

}  // namespace
