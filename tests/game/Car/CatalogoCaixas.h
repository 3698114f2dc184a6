#pragma once
// What the tests of paint, wheels and sound share: a catalogue whose cars have
// sound-system boxes to install, and phones that load it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Car/Carro.h"
#include "support/Telefone.h"

namespace garagem_test {

// The small catalogue and the complete model (CarroPartesFixture.h), with the
// boxes their mounting points name: "CaixaDupla" paints box, horn and cone;
// "CaixaTrio" paints all four parts. Model 3's closed trunk muffles the music.
scenes::Catalogo CatalogoComCaixas();

// Writes to that phone's store as the menu would, under skin 0 of the model
// (the store takes the skin from a car singleton, so one is made meanwhile).
void Guardar(Telefone& telefone, int idCarro, const std::function<void(game::SaveController&)>& escrever);

// A phone of that catalogue whose menu car has started.
struct TelefoneCaixas {
    Telefone telefone{nullptr, "caixas", CatalogoComCaixas()};
    engine::World::Scope scope{telefone.mundo()};

    game::Carro& carroMenu(int idCarro = 3);
    game::SaveController& save() { return telefone.save(); }
};

}  // namespace garagem_test
