#include "scenes/Dispositivo.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Persistence/SaveController.h"
#include "net/NetworkClient.h"
#include "platform/AssetLoader.h"
#include "platform/KeyValueStore.h"
#include "scenes/CarroTemplate.h"

namespace scenes {

void PrepararDispositivo(engine::World& mundo, const Catalogo& catalogo,
                         std::unique_ptr<platform::KeyValueStore> store) {
    mundo.provide<platform::KeyValueStore>(std::move(store));
    std::vector<platform::AssetReference> referencias;
    for (const AssetCatalogado& a : catalogo.assets)
        referencias.push_back(
            {a.referencia, a.tipo == TipoAsset::Malha ? platform::AssetKind::Mesh : platform::AssetKind::Texture});
    mundo.provide(std::make_unique<platform::AssetLoader>(mundo, std::move(referencias)));
    mundo.provide(std::make_unique<net::NetworkClient>(mundo));
    RegistrarTemplatesCarros(mundo.scenes(), catalogo);
    CriarSaveController(mundo);
}

void CriarSaveController(engine::World& mundo) {
    engine::World::Scope scope(mundo);
    auto& save = mundo.scenes().create("SaveController").addComponent<game::SaveController>();
    save.retrovisorFake = std::make_shared<engine::Texture>(engine::Texture{"retrovisor/fake"});
    save.retrovisorRealista = std::make_shared<engine::Texture>(engine::Texture{"retrovisor/realista"});
}

}  // namespace scenes
