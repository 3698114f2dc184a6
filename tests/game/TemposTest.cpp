// The fixed delays of the car, its sound parts and the menu: each step happens on
// the frame its delay names, counted from the call or from the creation that
// starts it (whose start runs on the next frame).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "Car/CatalogoCaixas.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "game/Car/Carro.h"
#include "game/Car/ComponenteSom.h"
#include "game/Car/EventosCarroAnimacao.h"
#include "game/Car/SuspensaoAr.h"
#include "game/Menu/MenuController.h"
#include "scenes/CenaMenu.h"
#include "support/TelefoneConteudo.h"

namespace {

using game::Carro;
using garagem_test::Telefone;

constexpr int kQuadrosPorSegundo = 60;

// A menu car of the small catalogue whose start-up is over.
Carro& CarroParado(Telefone& t) {
    Carro& carro = t.criarCarroMenu(3);
    t.segundos(0.6);
    return carro;
}

engine::GameObject& Objeto(Telefone& t, const char* nome) { return t.mundo().scenes().create(nome); }

TEST(Tempos, EachDelayedStepHappensOnTheFrameItsDelayNames) {
    struct Caso {
        const char* oque;
        double segundos;
        // The delay counts from a start that runs on the frame after the set-up.
        bool desdeACriacao;
        bool conteudo;
        // Sets up and sets the delay off; answers whether the step has happened.
        std::function<std::function<bool()>(Telefone&)> disparar;
    };
    const Caso casos[] = {
        {"car: controller hand-over after Init", 0.3, false, false,
         [](Telefone& t) -> std::function<bool()> {
             Carro& c = CarroParado(t);
             c.carro.controladorVeiculo->canControl = true;
             c.Init();
             return [&c] { return !c.carro.controladorVeiculo->canControl; };
         }},
        {"menu car: body colour", 0.1, false, false,
         [](Telefone& t) -> std::function<bool()> {
             Carro& c = CarroParado(t);
             c.carro.corCarro = {0, 0, 1, 1};
             c.MudarCorCarro();
             return [&c] {
                 return c.carro.skinnedMeshRendererCarro[0]->materials[0].getColor("_CorVeiculo") ==
                        engine::Color{0, 0, 1, 1};
             };
         }},
        {"menu car: decal removed", 0.1, false, false,
         [](Telefone& t) -> std::function<bool()> {
             Carro& c = CarroParado(t);
             c.ColocarDecalqueCarro(1);
             t.segundos(0.5);
             c.ColocarDecalqueCarro(0);
             return [&c] { return c.carro.skinnedMeshRendererCarro[0]->materials[0].getFloat("_DecalquesOn") == 0; };
         }},
        {"car sound effects: source enabled", 0.5, true, false,
         [](Telefone& t) -> std::function<bool()> {
             engine::GameObject& o = Objeto(t, "Efeitos");
             auto& fonte = o.addComponent<engine::AudioSource>();
             fonte.setEnabled(false);
             o.addComponent<game::EventosCarroAnimacao>();
             return [&fonte] { return fonte.enabled(); };
         }},
        {"air suspension: volume up", 0.7, true, false,
         [](Telefone& t) -> std::function<bool()> {
             engine::GameObject& o = Objeto(t, "SuspensaoAr");
             auto& fonte = o.addComponent<engine::AudioSource>();
             o.addComponent<game::SuspensaoAr>().audiSource = fonte;
             return [&fonte] { return fonte.volume == game::SuspensaoAr::kVolume; };
         }},
        {"sound box: its collider", 5, false, false,
         [](Telefone& t) -> std::function<bool()> {
             engine::GameObject& caixa = Objeto(t, "Caixa");
             engine::GameObject& colisor = Objeto(t, "ColisorSom");
             colisor.setActive(false);
             caixa.setActive(false);
             caixa.addComponent<game::ComponenteSom>().colisorSom = colisor;
             caixa.setActive(true);
             return [&colisor] { return colisor.activeSelf(); };
         }},
        {"menu: engine note muted after the start", 0.5, false, true,
         [](Telefone& t) -> std::function<bool()> {
             t.mundo().scenes().loadScene(scenes::kCenaMenu);
             // The menu's start puts the preview car on the stand: that frame the delay begins.
             for (int i = 0; i < 300 && !Carro::Instance(); ++i) t.frames();
             Carro* c = Carro::Instance();
             if (!c) return [] { return false; };
             game::MenuController::Instance()->DesmutarRoncoCarro();
             return [c] { return !c->ronco.roncos->activeSelf(); };
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.oque);
        std::unique_ptr<Telefone> t = caso.conteudo ? std::make_unique<garagem_test::TelefoneConteudo>()
                                                    : std::make_unique<Telefone>(nullptr, "tempos",
                                                                                 garagem_test::CatalogoComCaixas());
        engine::World::Scope scope(t->mundo());
        t->frames();  // the clock stands still during a world's first frame
        const std::function<bool()> feito = caso.disparar(*t);
        ASSERT_FALSE(feito()) << "at once";
        const int esperado =
            static_cast<int>(std::lround(caso.segundos * kQuadrosPorSegundo)) + (caso.desdeACriacao ? 1 : 0);
        int quadros = 0;
        while (!feito() && quadros <= esperado + 10) {
            t->frames();
            ++quadros;
        }
        EXPECT_EQ(quadros, esperado) << "frames until the step";
    }
}

}  // namespace
