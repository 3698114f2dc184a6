#pragma once
// What the tests of the car's movable parts, accessories and remote calls share:
// a model with every optional part and the siren skins, and short ways to reach
// a car's state.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "net/NetValue.h"
#include "support/Telefone.h"

namespace garagem_test {

// Model 2 of the small catalogue's kind: four doors, sunroof, tarp, top, spoiler,
// tow hook, police skins 2 and 3 and an ambulance skin 5, each with its light bar.
inline constexpr int kCarroCompleto = 2;

inline scenes::Catalogo CatalogoComCarroCompleto() {
    scenes::Catalogo c = CatalogoPequeno();
    scenes::ModeloCarro m = *c.carro(3);
    m.idCarro = kCarroCompleto;
    m.nome = "completoTeste";
    m.tetoSolar = m.lona = m.capota = m.aerofolio = true;
    m.policia = m.ambulancia = true;
    m.skinsTextura = {"", "texturas/skins/completo1", "texturas/skins/completo2", "texturas/skins/completo3",
                      "texturas/skins/completo4", "texturas/skins/completo5"};
    m.skinItems = {2, 3, 5};
    for (std::size_t i = 1; i < m.skinsTextura.size(); ++i)
        c.assets.push_back({m.skinsTextura[i], scenes::TipoAsset::Textura});
    c.carros.push_back(m);
    return c;
}

struct TelefoneCompleto {
    Telefone telefone{nullptr, "completo", CatalogoComCarroCompleto()};
    engine::World::Scope scope{telefone.mundo()};

    // A menu car that has started and whose sound source is on.
    game::Carro& carroMenu(int idCarro = kCarroCompleto) {
        game::Carro& carro = telefone.criarCarroMenu(idCarro);
        telefone.segundos(0.6);
        return carro;
    }
};

inline bool Chamar(game::Carro& carro, const std::string& metodo, std::vector<net::NetValue> args) {
    return carro.netView->dispatch(metodo, args, 1);
}

inline engine::Animator& Animador(game::Carro& carro) { return *carro.carro.animatorCarro; }

}  // namespace garagem_test
