// The car function panel of the game scene: what it offers for each car model and
// skin, what a fitting in the workshop changes at the next approach, the door and
// window counts, and the suspension sliders that open without the air hiss.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/UI.h"
#include "game/Car/Carro.h"
#include "game/Game/FuncaoCarroUI.h"
#include "game/Game/GameController.h"
#include "game/Persistence/SaveController.h"
#include "scenes/GameControllerCena.h"
#include "support/TelefoneConteudo.h"

namespace {

using game::Carro;
using game::FuncaoCarroUI;
using garagem_test::SalaConteudo;
using garagem_test::TelefoneConteudo;

constexpr int kSedanzinho = 0;
constexpr int kPicapona = 2;
constexpr int kVanzona = 5;
constexpr int kSuvzao = 8;
constexpr int kFoguetinho = 12;
constexpr int kGuincho = 200;

// One phone in the map with its character, its own car of that model and skin, and
// the game screen built as the scene builds it.
struct Painel {
    explicit Painel(int idCarro, int skin = 0) : sala(1) {
        dono().save().SetSkinCarro(idCarro, skin);
        sala.criarPersonagem(dono(), 1);
        carro = &sala.criarCarro(dono(), idCarro);
        gc = &scenes::CriarGameController(dono().mundo());
        sala.frames(3);
        auto e = escopo();
        funcoes = FuncaoCarroUI::instance();
    }

    TelefoneConteudo& dono() { return sala.telefone(0); }
    engine::World::Scope escopo() { return engine::World::Scope(dono().mundo()); }
    engine::GameObject& objeto(const std::string& nome) {
        engine::GameObject* o = garagem_test::Procurar(gc->gameObject(), nome);
        if (!o) throw std::runtime_error("the game screen has no " + nome);
        return *o;
    }
    engine::Button& botao(const std::string& nome) { return *objeto(nome).getComponent<engine::Button>(); }
    void aproximar() {
        auto e = escopo();
        funcoes->AtivarOpDisponiveis();
    }

    SalaConteudo sala;
    Carro* carro = nullptr;
    game::GameController* gc = nullptr;
    FuncaoCarroUI* funcoes = nullptr;
};

bool Mostrado(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }

TEST(FuncaoCarroUI, OffersWhatTheModelAndSkinHave) {
    struct Caso {
        const char* caso;
        int idCarro;
        int skin;
        std::function<void(Carro&)> preparar;
        bool portaMala, tetoSolar, lona, capota, aerofolio, sirene;
    };
    const Caso casos[] = {
        {"plain sedan", kSedanzinho, 0, {}, true, false, false, false, false, false},
        {"pickup with a tarp in its police skin", kPicapona, 2, {}, true, false, true, false, false, true},
        {"pickup in its plain skin", kPicapona, 0, {}, true, false, true, false, false, false},
        {"van in its ambulance skin", kVanzona, 5, {}, true, false, false, false, false, true},
        {"van in a police skin it has no police for", kVanzona, 2, {}, true, false, false, false, false, false},
        {"suv with a sunroof in its police skin", kSuvzao, 3, {}, true, true, false, false, false, true},
        {"coupe with soft top and spoiler", kFoguetinho, 0, {}, true, false, false, true, true, false},
        {"tow truck", kGuincho, 0, {}, false, false, false, false, false, false},
        {"tow truck whose data claims a sunroof", kGuincho, 0,
         [](Carro& c) { c.extraCarro.temTetoSolar = true; }, false, false, false, false, false, false},
    };
    for (const Caso& c : casos) {
        Painel p(c.idCarro, c.skin);
        auto escopo = p.escopo();
        if (c.preparar) c.preparar(*p.carro);
        FuncaoCarroUI& f = *p.funcoes;
        f.AtivarOpDisponiveis();
        EXPECT_EQ(f.bntAbrirPortaMala->interactable, c.portaMala) << c.caso;
        EXPECT_EQ(Mostrado(f.bntTetoSolar), c.tetoSolar) << c.caso;
        EXPECT_EQ(Mostrado(f.bntLona), c.lona) << c.caso;
        EXPECT_EQ(Mostrado(f.bntCapota), c.capota) << c.caso;
        EXPECT_EQ(Mostrado(f.bntAerofolio), c.aerofolio) << c.caso;
        EXPECT_EQ(Mostrado(f.bntSirene), c.sirene) << c.caso;
    }
}

// The scene's own buttons, by name: a panel bound to the wrong ones fails here too.
TEST(FuncaoCarroUI, LedAndNeonFittedInTheWorkshopAreOfferedAtTheNextApproach) {
    Painel p(kSedanzinho);
    auto escopo = p.escopo();
    auto ativos = [&] {
        return std::vector<bool>{p.botao("BntLedSom").interactable, p.botao("BntRGBLedSom").interactable,
                                 p.botao("BntNeon").interactable};
    };
    using V = std::vector<bool>;  // LEDs, LED colours, neon
    p.aproximar();
    EXPECT_EQ(ativos(), (V{false, false, false}));

    // The workshop stores the fitting; the car reads it when it is set up again.
    game::SaveController& save = p.dono().save();
    save.SetPecaBoll(kSedanzinho, save.Peca.ledSom, true);
    p.carro->Init();
    p.aproximar();
    EXPECT_EQ(ativos(), (V{true, true, false}));

    save.SetPecaBoll(kSedanzinho, save.Peca.neon, true);
    save.SetPecaBoll(kSedanzinho, save.Peca.ledSom, false);
    p.carro->Init();
    p.aproximar();
    EXPECT_EQ(ativos(), (V{false, false, true}));
}

// The counts come in an order in which a panel that kept anything from the call
// before would show the wrong buttons.
TEST(FuncaoCarroUI, DoorAndWindowButtonsFollowTheCountsAtEveryCall) {
    struct Caso {
        int portas, vidros;
        bool porta3, porta4, vidrosTras;
    };
    const Caso casos[] = {
        {4, 4, true, true, true},   {2, 2, false, false, false}, {3, 3, false, true, false},
        {4, 2, true, true, false},  {5, 4, false, false, true},  {3, 4, false, true, true},
        {0, 5, false, false, false},
    };
    Painel p(kSedanzinho);
    auto escopo = p.escopo();
    auto mostrado = [&](const char* nome) { return p.objeto(nome).activeInHierarchy(); };
    // The car's HUD shows while driving.
    p.gc->canvasCarro->setActive(true);
    for (const Caso& c : casos) {
        p.carro->portas.qtdPortas = c.portas;
        p.carro->portas.qtdVidros = c.vidros;
        p.aproximar();
        const std::string caso = std::to_string(c.portas) + " doors, " + std::to_string(c.vidros) + " windows";
        EXPECT_TRUE(mostrado("BntPortaFL") && mostrado("BntPortaFR")) << caso;
        EXPECT_EQ(mostrado("BntPortaRL"), c.porta3) << caso;
        EXPECT_EQ(mostrado("BntPortaRR"), c.porta4) << caso;
        for (const char* vidro : {"VidroSliderRL", "BntVidroRL", "VidroSliderRR", "BntVidroRR"})
            EXPECT_EQ(mostrado(vidro), c.vidrosTras) << caso << ": " << vidro;
        EXPECT_TRUE(mostrado("BntVidroFL") && mostrado("BntVidroFR")) << caso;
    }
}

TEST(FuncaoCarroUI, OpeningTheSuspensionSlidersTakesTheStoredDistancesWithoutTheHiss) {
    Painel p(kSedanzinho);
    auto escopo = p.escopo();
    game::SaveController& save = p.dono().save();
    save.SetPecaFloat(kSedanzinho, save.Peca.suspensaoFrente, 0.3f);
    save.SetPecaFloat(kSedanzinho, save.Peca.suspensaoTras, 0.2f);
    // Sitting in the car shows its HUD.
    p.gc->canvasCarro->setActive(true);
    const game::SlidesSuspensao& s = p.funcoes->suspencao;
    engine::AudioSource& som = *s.audioSourceSuspensaoAr;

    p.objeto("BntSlideSuspensao").getComponent<engine::Button>()->click();
    ASSERT_TRUE(s.suspFrente->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(s.suspFrente->value(), 0.3f);
    EXPECT_FLOAT_EQ(s.suspTras->value(), 0.2f);
    EXPECT_EQ(som.playCount(), 0);
    EXPECT_TRUE(som.enabled()) << "the hiss is back for the player's own moves";
    EXPECT_FLOAT_EQ(save.GetPecaFloat(kSedanzinho, save.Peca.suspensaoFrente), 0.3f);

    // The same slider moved by a finger hisses: the silence came from the refresh.
    s.suspFrente->setValue(0.35f);
    EXPECT_EQ(som.playCount(), 1);
    EXPECT_FLOAT_EQ(p.carro->carro.controladorVeiculo->frontSuspensionDistance(), 0.35f);
}

// The workshop's lowest ride height fits the game scene's slider, so opening it keeps what the player stored.
TEST(FuncaoCarroUI, OpeningTheSuspensionSlidersKeepsTheWorkshopsLowestValue) {
    Painel p(kSedanzinho);
    auto escopo = p.escopo();
    game::SaveController& save = p.dono().save();
    save.SetPecaFloat(kSedanzinho, save.Peca.suspensaoFrente, 0.05f);
    p.gc->canvasCarro->setActive(true);
    p.objeto("BntSlideSuspensao").getComponent<engine::Button>()->click();
    EXPECT_FLOAT_EQ(p.funcoes->suspencao.suspFrente->value(), 0.05f);
    EXPECT_FLOAT_EQ(save.GetPecaFloat(kSedanzinho, save.Peca.suspensaoFrente), 0.05f);
}

}  // namespace
