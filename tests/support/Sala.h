#pragma once
// Several phones in one process, each a World with its own store and client,
// in one room of an in-process room service.

#include <memory>
#include <string>
#include <vector>

#include "game/Car/Carro.h"
#include "net/RoomService.h"
#include "support/ChamadasEnviadas.h"
#include "support/Telefone.h"

namespace garagem_test {

class Sala {
public:
    // The first phone creates the room; the others join it.
    explicit Sala(int telefones = 2, std::string nome = "sala", scenes::Catalogo catalogo = CatalogoPequeno());

    Telefone& telefone(std::size_t i) { return *telefones_.at(i); }
    std::size_t tamanho() const { return telefones_.size(); }
    net::RoomService& servico() { return servico_; }
    const net::RoomService::Room* room() const { return servico_.room(nome_); }

    // One frame on every phone, then the service handles what they sent.
    void frames(int n = 1);
    void segundos(double s);

    // A phone that joins now, after everything so far; returns once it is in.
    Telefone& entrar();
    // The phone leaves the room and is gone.
    void sair(std::size_t i);

    // Networked creation of the phone's own car; copies appear elsewhere on the next frames.
    game::Carro& criarCarro(Telefone& dono, int idCarro);
    // That phone's copy of the car (found by its view id), or null.
    game::Carro* copia(Telefone& t, const game::Carro& carro);
    // The method names of the room's buffered calls, in sending order.
    std::vector<std::string> chamadasNoBuffer() const;
    // The arguments of the room's buffered calls of that name, in sending order.
    std::vector<std::vector<net::NetValue>> argumentosNoBuffer(const std::string& metodo) const;
    // Every remote call phone i has sent, as it went on the wire.
    const ChamadasEnviadas& enviadas(std::size_t i) const { return *enviadas_.at(i); }

private:
    Telefone& conectar();

    net::RoomService servico_;
    std::string nome_;
    scenes::Catalogo catalogo_;
    std::vector<std::unique_ptr<Telefone>> telefones_;
    std::vector<std::shared_ptr<ChamadasEnviadas>> enviadas_;
};

}  // namespace garagem_test
