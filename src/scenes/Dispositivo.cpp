/*
 * Provides a world with its services, registers the templates built from the catalogue, then
 * creates the three controller objects that scenes with cars expect. PrepararDispositivo runs the
 * whole sequence on one world, and each Criar function can also be called alone to add just its
 * object. The catalogue feeds the asset list, the templates and the wheel controller, while the
 * store is handed over to the world.
 */
#include "scenes/Dispositivo.h"

#include "engine/AudioFilters.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/TouchControls.h"
#include "engine/World.h"
#include "game/Car/MixerControllerSOM.h"
#include "game/Car/RodasController.h"
#include "game/Persistence/SaveController.h"
#include "net/NetworkClient.h"
#include "platform/AssetLoader.h"
#include "platform/KeyValueStore.h"
#include "scenes/CaixaSomTemplate.h"
#include "scenes/CarroTemplate.h"
#include "scenes/RoncoTemplate.h"

namespace scenes {

// Takes ownership of the store, so the caller's pointer is empty afterwards.
void PrepararDispositivo(engine::World& mundo, const Catalogo& catalogo,
                         std::unique_ptr<platform::KeyValueStore> store) {
    mundo.provide<platform::KeyValueStore>(std::move(store));
    std::vector<platform::AssetReference> referencias;
    // Meshes are told apart from the rest: an asset of another type than Malha is listed as a
    // texture.
    for (const AssetCatalogado& a : catalogo.assets)
        referencias.push_back(
            {a.referencia, a.tipo == TipoAsset::Malha ? platform::AssetKind::Mesh : platform::AssetKind::Texture});
    mundo.provide(std::make_unique<platform::AssetLoader>(mundo, std::move(referencias)));
    mundo.provide(std::make_unique<net::NetworkClient>(mundo));
    mundo.provide(std::make_unique<engine::TouchControls>(mundo.clock()));
    RegistrarTemplatesCarros(mundo.scenes(), catalogo);
    RegistrarTemplatesCaixaSom(mundo.scenes(), catalogo);
    RegistrarTemplatesRoncos(mundo.scenes(), catalogo);
    CriarSaveController(mundo);
    CriarRodasController(mundo, catalogo);
    CriarMixerControllerSOM(mundo);
}

void CriarSaveController(engine::World& mundo) {
    // The scope is opened before the object is created and stays open until the function returns,
    // so the component is added and filled inside it.
    engine::World::Scope scope(mundo);
    auto& save = mundo.scenes().create("SaveController").addComponent<game::SaveController>();
    save.retrovisorFake = std::make_shared<engine::Texture>(engine::Texture{"retrovisor/fake"});
    save.retrovisorRealista = std::make_shared<engine::Texture>(engine::Texture{"retrovisor/realista"});
}

void CriarRodasController(engine::World& mundo, const Catalogo& catalogo) {
    engine::World::Scope scope(mundo);
    auto& rodas = mundo.scenes().create("RodasController").addComponent<game::RodasController>();
    rodas.meshSkinsRodas.rodas = catalogo.rodas;
}

void CriarMixerControllerSOM(engine::World& mundo) {
    engine::World::Scope scope(mundo);
    engine::SceneManager& cenas = mundo.scenes();
    engine::GameObject& raiz = cenas.create("MixerControllerSOM");
    auto& mixer = raiz.addComponent<game::MixerControllerSOM>();
    // File list, radio, single file.
    const char* nomes[] = {"MusicaLista", "MusicaRadio", "MusicaArquivo"};
    // The index ties one source to its two filters, and the HUD builder takes slot 1 as the radio
    // and slot 2 as the single file. Reordering the names would therefore swap the sources behind
    // those controls.
    for (std::size_t i = 0; i < 3; ++i) {
        engine::GameObject& fonte = cenas.create(nomes[i], &raiz);
        mixer.musicaAudioSources[i] = fonte.addComponent<engine::AudioSource>();
        auto& abafar = fonte.addComponent<engine::LowPassFilter>();
        // The low-pass filter starts switched off, so the music is not muffled until something
        // enables it.
        abafar.setEnabled(false);
        mixer.audioLowPassFilters[i] = abafar;
        mixer.audioDistortionFilters[i] = fonte.addComponent<engine::DistortionFilter>();
    }
}

}  // namespace scenes
