#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <sstream>

#include "Retrato.h"
#include "engine/GameObject.h"
#include "support/SalaOnline.h"

namespace {
using namespace garagem_test;

TEST(Historias, Prototipo) {
    auto t0 = std::chrono::steady_clock::now();
    SalaOnline sala;
    sala.entrar({"a", 0, 0});
    auto t1 = std::chrono::steady_clock::now();
    sala.entrar({"b", 200, 1});
    sala.entrar({"c", 8, 2});
    auto t2 = std::chrono::steady_clock::now();
    sala.segundos(9);
    auto t3 = std::chrono::steady_clock::now();
    sala.entrar({"d", 5, 3});
    sala.segundos(2);
    auto t4 = std::chrono::steady_clock::now();
    auto ms = [](auto a, auto b) { return std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count(); };
    std::cout << "first " << ms(t0, t1) << " two more " << ms(t1, t2) << " 9s " << ms(t2, t3) << " join " << ms(t3, t4) << "\n";
    for (std::size_t i = 0; i < sala.tamanho(); ++i) {
        TelefoneConteudo& dono = sala.telefone(i);
        game::Carro* c = sala.carroProprio(dono);
        game::PersonagemController* p = sala.personagemProprio(dono);
        std::cout << "car " << c->netView->viewId() << " at " << c->transform().position().x << "," << c->transform().position().z << "\n";
        for (std::size_t j = 0; j < sala.tamanho(); ++j) {
            if (j == i) continue;
            TelefoneConteudo& t = sala.telefone(j);
            auto* cc = t.rede().findView(c->netView->viewId())->gameObject().getComponent<game::Carro>();
            auto* pc = t.rede().findView(p->viewId())->gameObject().getComponent<game::PersonagemController>();
            for (auto [a, b] : {std::pair{Retrato(*c), Retrato(*cc)}, std::pair{Retrato(*p), Retrato(*pc)}}) {
                std::istringstream x(a), y(b);
                for (std::string la, lb; std::getline(x, la) && std::getline(y, lb);)
                    if (la != lb) std::cout << i << "->" << j << ": " << la << " | " << lb << "\n";
            }
        }
    }
}
}  // namespace
