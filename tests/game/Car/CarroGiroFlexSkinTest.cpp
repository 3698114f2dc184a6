// The siren follows the skin: the light bar a skin shows takes the siren's value as
// it stands, and a skin without a bar silences it, whatever came first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CarroPartesFixture.h"

namespace {

using game::Carro;
using garagem_test::Chamar;
using I = std::int32_t;

struct Passo {
    char oque;  // 's' a skin, 'g' a siren value
    I valor;
};

// What shows: the bar of the skin that is on (or none), whether it blinks, whether the siren sounds.
std::string Mostrado(const Carro& c) {
    const std::pair<const game::Objeto*, const engine::Animator*> barras[] = {
        {&c.carroSkin.skin2Item, c.carroSkin.animatorSkin2Item.get()},
        {&c.carroSkin.skin3Item, c.carroSkin.animatorSkin3Item.get()},
        {&c.carroSkin.skin5Item, c.carroSkin.animatorSkin5Item.get()}};
    std::string s;
    for (const auto& [item, animador] : barras)
        if ((*item)->activeSelf()) s += (*item)->name() + (animador->getBool("giroflex") ? " blinks" : " dark");
    if (s.empty()) s = "no bar";
    return s + (c.carroSkin.giroFlexAudio->isPlaying() ? ", siren" : ", quiet");
}

TEST(CarroGiroFlexSkin, TheBarASkinShowsTakesTheSirenAsItStandsAndNoBarMeansNoSiren) {
    struct Caso {
        const char* oque;
        std::vector<Passo> passos;
        const char* mostrado;
    };
    const Caso casos[] = {
        {"siren on, then a painted body", {{'s', 2}, {'g', 2}, {'s', 0}}, "no bar, quiet"},
        {"siren on before the police skin", {{'g', 2}, {'s', 2}}, "Skin2Item blinks, siren"},
        {"repainted under the same skin", {{'s', 2}, {'g', 2}, {'s', 2}}, "Skin2Item blinks, siren"},
        {"from one police skin to the other", {{'s', 2}, {'g', 1}, {'s', 3}}, "Skin3Item blinks, quiet"},
        {"an ambulance after the siren went off", {{'s', 3}, {'g', 2}, {'g', 0}, {'s', 5}}, "Skin5Item dark, quiet"},
        {"a skin without a bar and back", {{'s', 5}, {'g', 2}, {'s', 1}, {'s', 5}}, "Skin5Item blinks, siren"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.oque);
        garagem_test::TelefoneCompleto t;
        Carro& carro = t.carroMenu();
        for (const Passo& p : caso.passos) {
            if (p.oque == 'g') {
                std::vector<net::NetValue> valor;
                valor.emplace_back(p.valor);
                ASSERT_TRUE(Chamar(carro, "LigarGiroFlexNetwork", std::move(valor)));
            } else {
                carro.carroSkin.numSkin = p.valor;
                carro.MudarCorCarroAplicar();
            }
        }
        EXPECT_EQ(Mostrado(carro), caso.mostrado);
    }
}

}  // namespace
