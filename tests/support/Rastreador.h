#pragma once
// A crawler of what a phone shows: from its first screen, breadth first, it taps
// every button, toggle, slider and text field on screen, each on a fresh phone that
// first replays the taps that led there, and records which named handlers ran.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/World.h"

namespace garagem_test {

// One tap: a widget found by the names from its scene's root down (a repeated name
// among siblings takes its place, "Linha#2"), and what is done to it.
struct Toque {
    enum class Tipo { Botao, Alternar, SliderMinimo, SliderMaximo, Texto };
    std::string caminho;
    Tipo tipo = Tipo::Botao;
    std::string descricao() const;
    friend bool operator<(const Toque& a, const Toque& b) {
        return a.caminho != b.caminho ? a.caminho < b.caminho : a.tipo < b.tipo;
    }
};

// Where fresh phones come from: each call of `novo` puts the last one away and
// answers a new one at its first screen, with a handler trace kept.
class Bancada {
public:
    virtual ~Bancada() = default;
    virtual engine::World& novo() = 0;
    // Runs the current phone, and whatever serves it, that many frames.
    virtual void frames(int n) = 0;
};

// Every widget shown and usable now, in a fixed order.
std::vector<Toque> NaTela(engine::World& mundo);
// Does it on that phone; false when the widget is not there or not usable. A button
// is only pressed: `Soltar` lifts the finger.
bool Tocar(engine::World& mundo, const Toque& toque);
void Soltar(engine::World& mundo);

struct Rastro {
    // Each handler that ran, with the taps that first led to it.
    std::map<std::string, std::vector<Toque>> handlers;
    std::set<Toque> tocados;
    // Taps that a replay did not find again (the phone did not go the same way twice).
    std::vector<std::vector<Toque>> perdidos;
};

struct LimitesRastreio {
    std::size_t profundidade = 6;
    std::size_t toques = 3000;
    int framesPorToque = 10;
};

Rastro Rastrear(Bancada& bancada, LimitesRastreio limites = {});

}  // namespace garagem_test
