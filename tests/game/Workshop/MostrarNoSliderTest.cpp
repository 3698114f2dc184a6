// Opening a panel shows the stored values on its sliders and does nothing else: a
// value outside a slider's range (a ride height set on the road, a car whose own
// wheel offset lies beyond the workshop's) stays stored and on the car as it is,
// the slider showing the nearest value it can. Every slider that a panel fills
// when it opens, in the workshop, its paint panels, the road's suspension and the
// trailer workshop, opened through their buttons.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "OficinaFixture.h"
#include "engine/UI.h"
#include "game/Car/Carro.h"
#include "game/Game/GameController.h"
#include "game/Trailer/Carrocinha.h"
#include "support/TelefoneConteudo.h"
#include "vehicle/VehicleController.h"

namespace {

using garagem_test::OficinaNoMenu;

constexpr int kPicapona = 2;
constexpr int kBrutamontes = 35;

struct Caso {
    const char* nome;
    int idCarro;
    // The button that opens the paint panel the slider sits beside; none for the adjustment sliders.
    const char* painel;
    const char* slider;
    const char* prefixo;
    // Nothing stored: the car's own value is the default.
    std::optional<float> guardado;
    float mostrado;
    // What the car on the stand holds of it.
    std::function<float(game::Carro&)> noCarro;
    float noCarroEsperado;
};

float Frente(game::Carro& c) { return c.carro.controladorVeiculo->frontSuspensionDistance(); }
float Tras(game::Carro& c) { return c.carro.controladorVeiculo->rearSuspensionDistance(); }

const Caso kOficina[] = {
    {"rim size", kPicapona, nullptr, "TamanhoAro", "TamanhoAroRodaCarro", 1.3f, 1,
     [](game::Carro& c) { return c.rodas.tamanhoAro; }, 1.3f},
    {"tyre width", kPicapona, nullptr, "TalaRoda", "TalaRoda_", 1.2f, 1,
     [](game::Carro& c) { return c.rodas.valorTala; }, 1.2f},
    {"front offset", kPicapona, nullptr, "PosicaoRodaFrente", "OffsetRodaDianteira", -0.25f, -0.2f,
     [](game::Carro& c) { return c.rodas.posRodaFrente; }, -0.25f},
    {"rear offset of a car whose own lies beyond the slider", kBrutamontes, nullptr, "PosicaoRodaTras",
     "OffsetRodaTraseira", std::nullopt, 0.2f, [](game::Carro& c) { return c.rodas.posRodaTras; }, 0.22f},
    {"front ride height set on the road", kPicapona, nullptr, "SuspensaoFrente", "FrontSuspensionsDistance_",
     0.55f, 0.4f, Frente, 0.55f},
    {"rear ride height", kPicapona, nullptr, "SuspensaoTras", "RearSuspensionsDistance_", 0.02f, 0.05f, Tras,
     0.02f},
    {"front camber", kPicapona, nullptr, "CambagemFrente", "FrontCamber_", 20, 15,
     [](game::Carro& c) { return c.carro.controladorVeiculo->frontCamber(); }, 20},
    {"rear camber", kPicapona, nullptr, "CambagemTras", "RearCamber_", -16, -15,
     [](game::Carro& c) { return c.carro.controladorVeiculo->rearCamber(); }, -16},
    {"body metallic", kPicapona, "CorCarro", "MetalicoCarro", "CorCarro_Metallic", 1.5f, 1,
     [](game::Carro& c) { return c.carro.corCarro_Metallic; }, 1.5f},
    {"body gloss", kPicapona, "CorCarro", "BrilhoCarro", "CorCarro_Glossines", -0.5f, 0,
     [](game::Carro& c) { return c.carro.corCarro_Glossiness; }, -0.5f},
    {"wheel metallic", kPicapona, "CorRoda", "MetalicoRoda", "CorRoda_Metallic", 1.2f, 1,
     [](game::Carro& c) { return c.rodas.corRoda_Metallic; }, 1.2f},
    {"wheel gloss", kPicapona, "CorRoda", "BrilhoRoda", "CorRoda_Glossiness", -0.1f, 0,
     [](game::Carro& c) { return c.rodas.corRoda_Glossiness; }, -0.1f},
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class MostrarNaOficina : public OficinaNoMenu, public ::testing::WithParamInterface<Caso> {};

TEST_P(MostrarNaOficina, OpeningShowsTheNearestTheSliderCanAndKeepsTheStoredValue) {
    const Caso& c = GetParam();
    if (c.guardado) {
        // Stored before the car comes on the stand, as a restart finds it.
        engine::World::Scope scope(telefone.mundo());
        telefone.store().setFloat(c.prefixo + std::to_string(c.idCarro) + "_0", *c.guardado);
    }
    mostrarCarro(c.idCarro);
    ASSERT_FLOAT_EQ(c.noCarro(carro()), c.noCarroEsperado) << "the car starts on its value";
    const std::string chave = this->chave(c.prefixo);

    entrar();
    if (c.painel) abrirPainel(c.painel);

    EXPECT_FLOAT_EQ(componente<engine::Slider>(std::string("Slider") + c.slider).value(), c.mostrado);
    EXPECT_FLOAT_EQ(c.noCarro(carro()), c.noCarroEsperado) << "the car is left as it was";
    if (c.guardado)
        EXPECT_FLOAT_EQ(telefone.store().getFloat(chave, -99), *c.guardado);
    else
        EXPECT_FALSE(telefone.store().has(chave)) << "nothing was stored";
}

INSTANTIATE_TEST_SUITE_P(Oficina, MostrarNaOficina, ::testing::ValuesIn(kOficina),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                             std::string nome = i.param.nome;
                             for (char& ch : nome)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return nome;
                         });

using MostrarNaOficinaVidro = OficinaNoMenu;

// The glass slider first shows one car's strength, then the next car's, which lies beyond it.
TEST_F(MostrarNaOficinaVidro, TheNextCarsGlassStrengthIsShownNotStored) {
    constexpr int kHatchinho = 1;
    mostrarCarro(kPicapona);
    entrar();
    abrirPainel("CorVidro");
    telefone.tocar("BntVoltarOficina");
    {
        engine::World::Scope scope(telefone.mundo());
        telefone.store().setFloat("alfa_1_0", 1.5f);
    }
    mostrarCarro(kHatchinho);
    ASSERT_FLOAT_EQ(carro().carro.corVidro.a, 1.5f);

    entrar();
    abrirPainel("CorVidro");
    EXPECT_FLOAT_EQ(componente<engine::Slider>("SliderAlfaVidro").value(), 1);
    EXPECT_FLOAT_EQ(carro().carro.corVidro.a, 1.5f);
    EXPECT_FLOAT_EQ(carro().carro.alfaVidro, 1.5f);
    EXPECT_FLOAT_EQ(telefone.store().getFloat("alfa_1_0", -99), 1.5f);
}

// The game scene: the road's suspension sliders and the trailer workshop's paint panel.
struct CasoMapa {
    const char* nome;
    // Taps that open the panel, in order.
    std::vector<const char*> botoes;
    const char* slider;
    // Of the own car (model 2, skin 0) or of the map's trailer (0).
    const char* chave;
    float guardado;
    float mostrado;
    std::function<float(game::Carro&, game::Carrocinha&)> noJogo;
};

void PrintTo(const CasoMapa& c, std::ostream* os) { *os << c.nome; }

class MostrarNoMapa : public ::testing::TestWithParam<CasoMapa> {};

TEST_P(MostrarNoMapa, OpeningShowsTheNearestTheSliderCanAndKeepsTheStoredValue) {
    const CasoMapa& c = GetParam();
    garagem_test::SalaConteudo sala(1);
    garagem_test::TelefoneConteudo& telefone = sala.telefone(0);
    engine::World& mundo = telefone.mundo();
    {
        engine::World::Scope escopo(mundo);
        telefone.store().setFloat(c.chave, c.guardado);
        telefone.save().SetCarroEscolhido(kPicapona);
        mundo.scenes().loadScene("MapaNovo");
    }
    telefone.terminarCarregamento();
    sala.frames(3);
    engine::World::Scope escopo(mundo);
    // The room's own car, made from the chosen one.
    game::Carro& carro = *game::Carro::Instance();
    ASSERT_EQ(carro.carro.idCarro, kPicapona);
    game::GameController& gc = *game::GameController::instance();
    game::Carrocinha& trailer = *game::Carrocinha::Instance();
    ASSERT_FLOAT_EQ(c.noJogo(carro, trailer), c.guardado) << "the game starts on the stored value";
    // Sitting in the car shows its HUD; the trailer workshop's entry shows in its zone.
    gc.canvasCarro->setActive(true);
    gc.bntEntrarOficinaCarretinha->setActive(true);

    for (const char* nome : c.botoes) {
        engine::Button* botao = nullptr;
        for (engine::Button* b : mundo.scenes().findObjectsOfType<engine::Button>())
            if (b->gameObject().name() == nome) botao = b;
        ASSERT_NE(botao, nullptr) << nome << " is not on screen";
        botao->click();
        sala.frames(1);
    }

    engine::Slider* slider = nullptr;
    for (engine::Slider* s : mundo.scenes().findObjectsOfType<engine::Slider>())
        if (s->gameObject().name() == c.slider) slider = s;
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), c.mostrado);
    EXPECT_FLOAT_EQ(c.noJogo(carro, trailer), c.guardado) << "the game is left as it was";
    EXPECT_FLOAT_EQ(telefone.store().getFloat(c.chave, -99), c.guardado);
}

const CasoMapa kMapa[] = {
    {"road front ride height", {"BntSlideSuspensao"}, "SliderSuspensaoFrente", "FrontSuspensionsDistance_2_0", 0.7f,
     0.6f, [](game::Carro& c, game::Carrocinha&) { return Frente(c); }},
    {"road rear ride height", {"BntSlideSuspensao"}, "SliderSuspensaoTras", "RearSuspensionsDistance_2_0", 0.01f,
     0.05f, [](game::Carro& c, game::Carrocinha&) { return Tras(c); }},
    {"trailer wheel metallic", {"BntEntrarOficinaCarretinha", "BntPainelCorRodaCarretinha"},
     "SliderMetalicoRodaCarretinha", "CorRoda_Metallic_Carretinha0", 1.4f, 1,
     [](game::Carro&, game::Carrocinha& t) { return t.corRoda_Metallic; }},
    {"trailer wheel gloss", {"BntEntrarOficinaCarretinha", "BntPainelCorRodaCarretinha"},
     "SliderBrilhoRodaCarretinha", "CorRoda_Glossiness_Carretinha0", 1.3f, 1,
     [](game::Carro&, game::Carrocinha& t) { return t.corRoda_Glossiness; }},
};

INSTANTIATE_TEST_SUITE_P(Mapa, MostrarNoMapa, ::testing::ValuesIn(kMapa),
                         [](const ::testing::TestParamInfo<CasoMapa>& i) {
                             std::string nome = i.param.nome;
                             for (char& ch : nome)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return nome;
                         });

}  // namespace
