// Fuel: the HUD gauge and its empty-tank panel, the video reward, the pump panel's
// digits, texts and pumping in both decimal conventions, and the station zones.

#include <gtest/gtest.h>

#include <string>

#include "engine/Physics.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Game/GameController.h"
#include "game/Tags.h"
#include "game/World/EventosCenaCarro.h"
#include "game/World/PostoDeGasolina.h"
#include "platform/NumberFormat.h"
#include "scenes/GameControllerCena.h"
#include "support/TelefoneConteudo.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleController.h"

namespace {

using engine::Color;
using engine::GameObject;
using game::Carro;
using game::GameController;
using game::PostoDeGasolina;
using garagem_test::SalaConteudo;
using garagem_test::TelefoneConteudo;

// Exercises fuel on the tank of a car in a two-phone room, where the litres on the vehicle
// controller are the state shared by gauge, video reward, pump and station. The fixture creates
// the character, car and game controller, then a hidden pump panel. Tests write the tank directly,
// call a method or run frames, and compare tank, gauge and texts. The panel reads the tank when it
// is shown, so the tank has to be set before that. The zone test stands apart, with a tagged body
// in a plain world.
constexpr int kLeticia = 1;
constexpr int kSedanzinho = 0;
constexpr Color kVermelho{1, 0, 0, 1};
constexpr Color kVerde{0, 1, 0, 1};

// The first phone plays, with its car and character made before the game screen.
struct Posto {
    explicit Posto(char separador = '.') : sala(2) {
        // The number format is provided before anything that writes a text exists, so every amount
        // in the test uses the chosen separator.
        dono().mundo().provide(std::make_unique<platform::NumberFormat>(separador));
        sala.criarPersonagem(dono(), kLeticia);
        carro = &sala.criarCarro(dono(), kSedanzinho);
        gc = &scenes::CriarGameController(dono().mundo());
        engine::World::Scope escopo(dono().mundo());
        GameObject& painel = dono().mundo().scenes().create("PainelPosto");
        // Hidden before the component is added and its fields are assigned; the panel first comes
        // on through mostrarPainel, when the references are in place.
        painel.setActive(false);
        posto = &painel.addComponent<PostoDeGasolina>();
        posto->gasolinaUI = dono().mundo().scenes().create("GasolinaPosto", &painel).addComponent<engine::Image>();
        posto->dinheiro = dono().mundo().scenes().create("Dinheiro", &painel).addComponent<engine::Text>();
        posto->qtdLitro = dono().mundo().scenes().create("Litros", &painel).addComponent<engine::Text>();
        sala.frames(3);
    }

    TelefoneConteudo& dono() { return sala.telefone(0); }
    // The result must be kept in a variable. A discarded scope ends at once and leaves the
    // following calls outside this world.
    engine::World::Scope escopo() { return engine::World::Scope(dono().mundo()); }
    vehicle::VehicleController& tanque() { return *carro->carro.controladorVeiculo; }
    void mostrarPainel(bool mostrar) {
        auto e = escopo();
        posto->gameObject().setActive(mostrar);
        // One frame after the switch lets the panel react before the test reads it or types.
        sala.frames();
    }
    void digitar(std::initializer_list<int> digitos) {
        auto e = escopo();
        // Values are passed on unchecked, so a test can also send keys that are not digits, such
        // as 10 and -1.
        for (int d : digitos) posto->Botoes(d);
    }
    // Changes only the tank. The gauge keeps its old picture until the controller redraws it.
    void tanqueCom(float litros, float capacidade = 62) {
        tanque().fuelTankCapacity = capacidade;
        tanque().fuelInput = litros;
    }

    SalaConteudo sala;
    Carro* carro = nullptr;
    GameController* gc = nullptr;
    PostoDeGasolina* posto = nullptr;
};

// The share is litres / capacity: above 0.3 is green, 0.3 itself and below is red. The panel opens
// only at zero, so half a litre is red without it. A capacity of 0 counts as an empty tank instead
// of being divided by.
TEST(CombustivelMedidor, ColourAndEmptyPanelFollowTheTanksShare) {
    struct Caso {
        const char* nome;
        float litros, capacidade;
        float fracao;
        Color cor;
        bool painel;
    };
    const Caso casos[] = {
        {"full", 62, 62, 1, kVerde, false},
        {"just above 30 %", 31, 100, 0.31f, kVerde, false},
        {"exactly 30 %", 30, 100, 0.3f, kVermelho, false},
        {"almost empty", 0.5f, 62, 0.5f / 62, kVermelho, false},
        {"empty", 0, 62, 0, kVermelho, true},
        {"no capacity", 10, 0, 0, kVermelho, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Posto p;
        auto e = p.escopo();
        p.tanqueCom(caso.litros, caso.capacidade);
        // A non-zero counter is planted so that the 0 checked below shows the redraw resets it.
        p.gc->count = 4;
        p.gc->AtualizarGasolinaCarroUI();
        EXPECT_FLOAT_EQ(p.gc->resultado, caso.fracao);
        EXPECT_FLOAT_EQ(p.gc->gasolinaUI->fillAmount, caso.fracao);
        EXPECT_EQ(p.gc->gasolinaUI->color, caso.cor);
        EXPECT_EQ(p.gc->painelGasolinaADS->activeSelf(), caso.painel);
        EXPECT_EQ(p.gc->totalGasolina, caso.capacidade);
        EXPECT_EQ(p.gc->gasolinaAtual, caso.litros);
        EXPECT_EQ(p.gc->count, 0);
    }
}

// Nothing calls the gauge after the tank is emptied; only passing frames may redraw it. Each 25th
// frame adds 1/60 s, so 600 such steps make the ten seconds and the other five are margin.
TEST(CombustivelMedidor, TheHousekeepingRedrawsTheGaugeAsTheTankDrains) {
    Posto p;
    p.tanqueCom(31);
    {
        auto e = p.escopo();
        p.gc->AtualizarGasolinaCarroUI();
    }
    ASSERT_EQ(p.gc->gasolinaUI->color, kVerde);
    p.tanqueCom(0);
    // Ten seconds' worth of every 25th frame's step.
    p.sala.frames(25 * 605);
    EXPECT_EQ(p.gc->gasolinaUI->fillAmount, 0);
    EXPECT_TRUE(p.gc->painelGasolinaADS->activeSelf());
}

TEST(CombustivelMedidor, AnotherPlayersCarIsNeverDrawn) {
    Posto p;
    auto e = p.escopo();
    p.tanqueCom(0);
    p.carro->isMine = false;
    // A value the empty tank could not produce: if the gauge were drawn, 0.7 would turn into 0.
    p.gc->gasolinaUI->fillAmount = 0.7f;
    p.gc->AtualizarGasolinaCarroUI();
    EXPECT_EQ(p.gc->gasolinaUI->fillAmount, 0.7f);
    EXPECT_FALSE(p.gc->painelGasolinaADS->activeSelf());
}

// The reward sets the level instead of adding to it, so 0 and 5 litres rise to 20 while 40 falls
// to 20.
TEST(CombustivelAds, TheVideoRewardLeavesExactlyTwentyLitres) {
    for (float antes : {0.0f, 5.0f, 40.0f}) {
        SCOPED_TRACE(antes);
        Posto p;
        auto e = p.escopo();
        p.tanqueCom(antes);
        p.gc->AtualizarGasolinaCarroUI();
        p.gc->AbastecerPorAds();
        EXPECT_EQ(p.dono().store().getText(GameController::kTipoAds), "gasolina");
        // The test calls the step that follows the video itself. For the empty tank it must also
        // close the panel which the redraw above opened.
        p.gc->AbastecerPorAdsDpsDoAds();
        EXPECT_EQ(p.tanque().fuelInput, 20);
        EXPECT_FLOAT_EQ(p.gc->gasolinaUI->fillAmount, 20.0f / 62);
        EXPECT_FALSE(p.gc->painelGasolinaADS->activeSelf());
    }
}

// Litres are amount x 20 / 100: 123 gives 24.60 and 7 gives 1.40. At most three digits count, a
// leading zero stays in the money text, and keys outside 0 to 9 are dropped.
TEST(PostoDigitos, TypedAmountShowsMoneyAndLitresInTheDevicesFormat) {
    struct Caso {
        const char* nome;
        char separador;
        std::initializer_list<int> digitos;
        const char* dinheiro;
        const char* litros;
        float valor;
    };
    const Caso casos[] = {
        {"a fourth digit is ignored", '.', {1, 2, 3, 4}, "$B: 123", "24.60 LT", 123},
        {"comma locale", ',', {1, 2, 3, 4}, "$B: 123", "24,60 LT", 123},
        {"two digits", '.', {2, 5}, "$B: 25", "5.00 LT", 25},
        {"a leading zero", ',', {0, 7}, "$B: 07", "1,40 LT", 7},
        {"not a digit key", '.', {1, 10, -1}, "$B: 1", "0.20 LT", 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Posto p(caso.separador);
        p.mostrarPainel(true);
        p.digitar(caso.digitos);
        EXPECT_EQ(p.posto->dinheiro->text, caso.dinheiro);
        EXPECT_EQ(p.posto->qtdLitro->text, caso.litros);
        EXPECT_EQ(p.posto->valor, caso.valor);
        EXPECT_EQ(p.posto->valorPagarCentavos, caso.valor * 100);
        EXPECT_EQ(p.posto->litroEmML, 20);
    }
}

// 25 is 2500 cents over 500 frames, so each frame takes 5 cents and adds 0.01 litre. After 250
// frames that is 2.50 litres on top of 10, with 12.50 left to pay.
TEST(PostoBomba, TwentyFiveTakesFiveHundredFramesAndPumpsFiveLitres) {
    Posto p(',');
    p.tanqueCom(10);
    p.mostrarPainel(true);
    p.digitar({2, 5});
    {
        auto e = p.escopo();
        p.posto->Comprar();
    }
    p.sala.frames(250);
    EXPECT_TRUE(p.posto->abastecer);
    EXPECT_NEAR(p.tanque().fuelInput, 12.5f, 0.03f);
    EXPECT_EQ(p.posto->dinheiro->text, "$B: 12,50");
    EXPECT_EQ(p.posto->qtdLitro->text, "2,50 LT");

    // Together with the first 250 this makes 501 frames, one beyond the last that pumps, so the
    // end of the sale has been handled.
    p.sala.frames(251);
    EXPECT_FALSE(p.posto->abastecer);
    EXPECT_NEAR(p.tanque().fuelInput, 15, 0.01f);
    EXPECT_EQ(p.posto->dinheiro->text, "$B: 0,00");
    EXPECT_EQ(p.posto->qtdLitro->text, "5,00 LT");
    EXPECT_EQ(p.posto->valor, 0);
    EXPECT_EQ(p.posto->qtdDigito, 0);
    // The room left in the tank: 62 - 15.
    EXPECT_NEAR(p.posto->pegaQtsLitros, 47, 0.01f);
    EXPECT_NEAR(p.posto->gasolinaUI->fillAmount, 15.0f / 62, 0.001f);

    // The count is clear again: three new digits are taken.
    p.digitar({9, 9, 9});
    EXPECT_EQ(p.posto->dinheiro->text, "$B: 999");
}

// Only half a litre fits. That costs 2.50, so the display stops at 47.50 of the 50 typed, after
// about 50 of the 200 frames.
TEST(PostoBomba, AFullTankStopsThePumpAndDropsTheRest) {
    Posto p;
    p.tanqueCom(61.5f);
    p.mostrarPainel(true);
    p.digitar({5, 0});
    {
        auto e = p.escopo();
        p.posto->Comprar();
    }
    p.sala.frames(200);
    EXPECT_FALSE(p.posto->abastecer);
    EXPECT_EQ(p.tanque().fuelInput, 62);
    EXPECT_EQ(p.posto->qtdLitro->text, "0.50 LT");
    EXPECT_EQ(p.posto->dinheiro->text, "$B: 47.50");
    // The amount owed is cleared even though the text still shows the part that was not pumped.
    EXPECT_EQ(p.posto->valorPagarCentavos, 0);
    EXPECT_EQ(p.posto->gasolinaUI->color, kVerde);
}

TEST(PostoBomba, NothingIsPumpedWithoutAnAmountOrAfterSair) {
    Posto p;
    p.tanqueCom(10);
    p.mostrarPainel(true);
    {
        auto e = p.escopo();
        p.posto->Comprar();
    }
    EXPECT_FALSE(p.posto->abastecer);
    p.digitar({1});
    {
        auto e = p.escopo();
        p.posto->Comprar();
    }
    p.sala.frames(4);
    {
        auto e = p.escopo();
        p.posto->Sair();
    }
    const float depois = p.tanque().fuelInput;
    // Shows that the four frames did pump; otherwise the equality after Sair would hold for a pump
    // that never started.
    EXPECT_GT(depois, 10);
    p.sala.frames(20);
    EXPECT_EQ(p.tanque().fuelInput, depois);
}

// Showing the panel starts a new sale: room is 62 - 12 = 50 and 12 / 62 is under 0.3, hence red.
// Had the count of two digits survived, only one of the three typed at the end would be taken.
TEST(PostoBomba, ShowingThePanelAgainClearsItAndRereadsTheTank) {
    Posto p;
    p.tanqueCom(30);
    p.mostrarPainel(true);
    p.digitar({4, 2});
    p.mostrarPainel(false);
    p.tanqueCom(12);
    p.mostrarPainel(true);
    EXPECT_EQ(p.posto->dinheiro->text, "$B: ");
    EXPECT_EQ(p.posto->qtdLitro->text, "");
    EXPECT_EQ(p.posto->valor, 0);
    EXPECT_EQ(p.posto->capacidadeAtual, 12);
    EXPECT_EQ(p.posto->pegaQtsLitros, 50);
    EXPECT_EQ(p.posto->gasolinaUI->color, kVermelho);
    p.digitar({1, 2, 3});
    EXPECT_EQ(p.posto->dinheiro->text, "$B: 123");
}

// The fill is 62 litres limited by the capacity: 62 in a tank of 80, but 40 in a tank of 40. The
// car is made the camera's target first, since that is the one filled.
TEST(PostoAbastecer, TheFollowedCarGetsSixtyTwoLitres) {
    Posto p;
    auto e = p.escopo();
    p.tanqueCom(3, 80);
    p.carro->SetTargetCamera();
    p.posto->Abastecer();
    EXPECT_EQ(p.tanque().fuelInput, 62);
    p.tanqueCom(3, 40);
    p.posto->Abastecer();
    EXPECT_EQ(p.tanque().fuelInput, 40);
}

// Both conditions are needed, the tag of the own car's body and the zone's flag. The other rows
// each break one of them.
TEST(EventosCenaCarro, OnlyTheOwnCarsBodyInAStationZoneRaisesItsEvents) {
    struct Caso {
        const char* tag;
        bool zonaDeOficinaOuPosto;
        bool eventos;
    };
    const Caso casos[] = {
        {game::tags::kColisorCarro, true, true},
        {game::tags::kColisorCarroOther, true, false},
        {"Player", true, false},
        {game::tags::kColisorCarro, false, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.tag) + (caso.zonaDeOficinaOuPosto ? " in a station zone" : " elsewhere"));
        engine::World mundo;
        engine::World::Scope escopo(mundo);
        GameObject& zona = mundo.scenes().create("ZonaPosto");
        auto& gatilho = zona.addComponent<engine::Collider>();
        gatilho.isTrigger = true;
        gatilho.size = {4, 4, 4};
        auto& eventos = zona.addComponent<game::EventosCenaCarro>();
        eventos.oficinaCarroEposto = caso.zonaDeOficinaOuPosto;
        int entradas = 0, saidas = 0;
        eventos.CarEnterEvent.addListener([&] { ++entradas; });
        eventos.CarExitEvent.addListener([&] { ++saidas; });
        GameObject& carro = mundo.scenes().create("Carro");
        carro.setTag(caso.tag);
        carro.addComponent<engine::Rigidbody>();
        carro.addComponent<engine::Collider>();
        // Starts well outside the 4-unit zone, so that the later move is a real entry and not an
        // overlap present from the beginning.
        carro.transform().setPosition({20, 0, 0});
        mundo.runFrames(3);
        carro.transform().setPosition({});
        mundo.runFrames(3);
        EXPECT_EQ(entradas, caso.eventos ? 1 : 0);
        carro.transform().setPosition({20, 0, 0});
        mundo.runFrames(3);
        EXPECT_EQ(saidas, caso.eventos ? 1 : 0);
        // Checked again after leaving, because the way out must not count as another entry.
        EXPECT_EQ(entradas, caso.eventos ? 1 : 0);
    }
}

}  // namespace
