// A monkey on each scene: seeded random taps, slides, typing and stick and jump
// input for thousands of frames on a phone beside others in a room. Nothing may
// crash (the suite runs under the sanitizers), no phone may log an error, and every
// phone still in the room shows every other one's car and character as its owner.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "RoomRunShown.h"
#include "engine/TouchControls.h"
#include "game/Character/MirtaPlayerInput.h"
#include "scenes/CenaMapaNovo.h"
#include "support/Rastreador.h"
#include "support/SalaOnline.h"

namespace {

using garagem_test::SalaOnline;
using garagem_test::TelefoneConteudo;
using garagem_test::Toque;

constexpr int kFrames = 6000;
constexpr unsigned kSementes = 10;
constexpr int kFramesPorGesto = 6;

enum class Cena { Menu, Mapa };

struct Caso {
    Cena cena;
    unsigned semente;
};

std::string Nome(const ::testing::TestParamInfo<Caso>& info) {
    return std::string(info.param.cena == Cena::Menu ? "Menu" : "Mapa") + std::to_string(info.param.semente);
}

class Macaco {
public:
    Macaco(engine::World& mundo, unsigned semente) : mundo_(mundo), rng_(semente) {}

    // A finger on a button lifts at the next gesture.
    void gesto() {
        garagem_test::Soltar(mundo_);
        auto* controles = mundo_.service<engine::TouchControls>();
        switch (std::uniform_int_distribution<int>(0, 9)(rng_)) {
        case 0:
        case 1:
            if (controles) {
                controles->setAxis(game::MirtaCharacter::kEixoHorizontal, eixo());
                controles->setAxis(game::MirtaCharacter::kEixoVertical, eixo());
            }
            break;
        case 2:
            if (controles) {
                controles->setAxis(game::MirtaCharacter::kEixoMouseX, eixo() * 40);
                controles->setAxis(game::MirtaCharacter::kEixoMouseY, eixo() * 40);
            }
            break;
        case 3:
            if (controles) {
                if (std::bernoulli_distribution(0.5)(rng_)) controles->press(game::MirtaCharacter::kBotaoJump);
                else controles->release(game::MirtaCharacter::kBotaoJump);
            }
            break;
        default: {
            const std::vector<Toque> naTela = garagem_test::NaTela(mundo_);
            if (naTela.empty()) break;
            Toque t = naTela[std::uniform_int_distribution<std::size_t>(0, naTela.size() - 1)(rng_)];
            garagem_test::Tocar(mundo_, t);
            break;
        }
        }
    }

private:
    float eixo() { return std::uniform_real_distribution<float>(-1, 1)(rng_); }

    engine::World& mundo_;
    std::mt19937 rng_;
};

// In the room's map, where the phone shows the others (a monkey may have made a room of its own).
bool NoMapa(SalaOnline& sala, TelefoneConteudo& t) {
    return t.rede().room() && t.rede().room()->name == sala.nomeSala() &&
           t.mundo().scenes().activeScene() == scenes::kCenaMapaNovo;
}

std::vector<std::string> Erros(TelefoneConteudo& t) {
    std::vector<std::string> erros;
    for (const engine::LogLine& l : t.log().lines())
        if (l.level == engine::LogLevel::Error) erros.push_back(l.text);
    return erros;
}

struct MacacoTest : ::testing::TestWithParam<Caso> {};

TEST_P(MacacoTest, NoCrashNoErrorAndEveryCopyInStep) {
    const Caso caso = GetParam();
    SalaOnline sala(2);
    TelefoneConteudo& macaco =
        caso.cena == Cena::Mapa ? sala.entrar({"Macaco", 1, 1, "azul"}) : sala.ateOLobby({"Macaco", 1, 1, "azul"});
    Macaco m(macaco.mundo(), caso.semente);
    for (int f = 0; f < kFrames; f += kFramesPorGesto) {
        m.gesto();
        sala.frames(kFramesPorGesto);
    }
    sala.segundos(3);

    for (std::size_t i = 0; i < sala.tamanho(); ++i)
        EXPECT_EQ(Erros(sala.telefone(i)), std::vector<std::string>{}) << sala.telefone(i).mundo().name();
    // Every phone in the map shows every other one there as its owner does.
    for (std::size_t o = 0; o < sala.tamanho(); ++o) {
        TelefoneConteudo& dono = sala.telefone(o);
        game::Carro* carro = sala.carroProprio(dono);
        game::PersonagemController* personagem = sala.personagemProprio(dono);
        if (!NoMapa(sala, dono) || !carro || !personagem || !carro->netView->networked()) continue;
        for (std::size_t i = 0; i < sala.tamanho(); ++i) {
            TelefoneConteudo& outro = sala.telefone(i);
            if (i == o || !NoMapa(sala, outro)) continue;
            const auto* copia = [&]() -> game::Carro* {
                for (game::Carro* c : sala.carros(outro))
                    if (c->netView && c->netView->networked() && c->netView->viewId() == carro->netView->viewId())
                        return c;
                return nullptr;
            }();
            ASSERT_TRUE(copia) << outro.mundo().name() << " has no copy of " << dono.mundo().name() << "'s car";
            EXPECT_EQ(app::Shown(*copia), app::Shown(*carro)) << outro.mundo().name() << " / " << dono.mundo().name();
        }
    }
}

std::vector<Caso> Casos() {
    std::vector<Caso> casos;
    for (Cena cena : {Cena::Menu, Cena::Mapa})
        for (unsigned semente = 1; semente <= kSementes; ++semente) casos.push_back({cena, semente});
    return casos;
}

INSTANTIATE_TEST_SUITE_P(Cenas, MacacoTest, ::testing::ValuesIn(Casos()), Nome);

}  // namespace
