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
    const scenes::Catalogo& catalogo() const { return catalogo_; }

    // The menu's preview car of that model; it starts on the next frame.
    game::Carro& criarCarroMenu(int idCarro);

    void frames(int n = 1) { mundo_.runFrames(n); }
    void segundos(double s) { mundo_.runSeconds(s); }

private:
    engine::World mundo_;
    scenes::Catalogo catalogo_;
};

}  // namespace garagem_test
