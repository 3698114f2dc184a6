#pragma once
// One simulated phone for tests: a world with a store, an asset loader, a
// network client, the save store's scene object and a small car catalogue.

#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Persistence/SaveController.h"
#include "net/NetworkClient.h"
#include "platform/AssetLoader.h"
#include "platform/KeyValueStore.h"
#include "scenes/Catalogo.h"

namespace garagem_test {

// Two models are enough to show what differs: a four-door car with every part,
// and the tow truck.
scenes::Catalogo CatalogoPequeno();

class Telefone {
public:
    explicit Telefone(std::unique_ptr<platform::KeyValueStore> store = nullptr, std::string nome = "telefone",
                      scenes::Catalogo catalogo = CatalogoPequeno());

    engine::World& mundo() { return mundo_; }
    platform::KeyValueStore& store() { return *mundo_.service<platform::KeyValueStore>(); }
    platform::AssetLoader& assets() { return *mundo_.service<platform::AssetLoader>(); }
    net::NetworkClient& rede() { return *mundo_.service<net::NetworkClient>(); }
    game::SaveController& save();
    engine::Log& log() { return mundo_.log(); }

    enum class Modo { Menu, Proprio, Outro };
    // Creates a car as menu preview, own car or another player's copy; it starts
    // on the next frame.
    game::Carro& criarCarro(int idCarro, Modo modo);

    // Names of the remote calls sent so far, in order.
    std::vector<std::string> enviados() const;

    void frames(int n = 1) { mundo_.runFrames(n); }
    void segundos(double s) { mundo_.runSeconds(s); }

private:
    engine::World mundo_;
    scenes::Catalogo catalogo_;
    int proximaView_ = 1001;
};

}  // namespace garagem_test
