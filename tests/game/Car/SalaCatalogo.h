#pragma once
// What the tests of paint, wheels and sound share: a catalogue whose cars have
// sound-system boxes to install, and a room whose phones all load it (the
// phones of support/Sala load the small catalogue, which lists no boxes).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Car/Carro.h"
#include "net/NetValue.h"
#include "net/RoomService.h"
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

class SalaCatalogo {
public:
    explicit SalaCatalogo(int telefones = 2, scenes::Catalogo catalogo = CatalogoComCaixas());

    Telefone& telefone(std::size_t i) { return *telefones_.at(i); }
    const net::RoomService::Room* room() const { return servico_.room(kNome); }

    // One frame on every phone, then the service handles what they sent.
    void frames(int n = 1);
    void segundos(double s);
    // A phone that joins now; returns once it is in and the room's buffer has reached it.
    Telefone& entrar();

    game::Carro& criarCarro(Telefone& dono, int idCarro);
    game::Carro* copia(Telefone& t, const game::Carro& carro);
    // The arguments of the room's buffered calls of that name, in sending order.
    std::vector<std::vector<net::NetValue>> argumentosNoBuffer(const std::string& metodo) const;

private:
    static constexpr const char* kNome = "sala";
    Telefone& conectar();

    scenes::Catalogo catalogo_;
    net::RoomService servico_;
    std::vector<std::unique_ptr<Telefone>> telefones_;
};

}  // namespace garagem_test
