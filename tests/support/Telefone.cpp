/*
 * Builds a small catalogue in code and a phone whose world is prepared from a catalogue. The phone
 * keeps its own catalogue, from which criarCarroMenu takes its models. Calls that depend on the
 * current world run inside that phone's scope, so several phones can live in one process.
 */
#include "support/Telefone.h"

#include "engine/GameObject.h"
#include "platform/MemoryKeyValueStore.h"
#include "scenes/CarroTemplate.h"
#include "scenes/Dispositivo.h"

namespace garagem_test {

// The two cars differ on purpose in how much they fill in: the sedan sets most fields, while the
// truck leaves many at their defaults.
scenes::Catalogo CatalogoPequeno() {
    scenes::Catalogo c;
    c.roncos = {"v8", "turbo4", "boxer"};
    c.rodas = {"malhas/rodas/aro00", "malhas/rodas/aro01", "malhas/rodas/aro02"};
    c.texturasCaixaSom = {"texturas/caixa/0", "texturas/caixa/1", "texturas/caixa/2", "texturas/caixa/3",
                          "texturas/caixa/4", "texturas/caixa/5"};
    c.texturasAltoFalante = {"texturas/cone/0", "texturas/cone/1"};

    scenes::ModeloCarro sedan;
    sedan.idCarro = 3;
    sedan.nome = "sedanTeste";
    sedan.qtdPortas = 4;
    sedan.qtdVidros = 4;
    sedan.rodaPadrao = 1;
    sedan.qtdRodasCarro = 3;
    sedan.tamanhoPneu = 5;
    sedan.roncoInicial = 2;
    sedan.numTracao = 1;
    sedan.posRodaFrenteInit = 0.1f;
    sedan.posRodaTrasInit = 0.2f;
    sedan.engate = true;
    sedan.lona = true;
    sedan.temDecalque = true;
    sedan.policia = true;
    sedan.controlesujeira = 0.7f;
    sedan.skinsTextura = {"", "texturas/skins/sedan1", "texturas/skins/sedan2"};
    sedan.skinItems = {2};
    sedan.texturaCarroReference = {"texturas/interior/sedan0", "texturas/interior/sedan1"};
    sedan.texturaForroReference = {"texturas/forro/sedan0", "texturas/forro/sedan1"};
    sedan.texturaDecalqueReference = {"", "texturas/decalque/sedan1"};
    sedan.qtdForrosVariantes = 3;
    sedan.posSons = {"SemSom", "CaixaDupla", "CaixaTrio"};

    scenes::ModeloCarro guincho;
    guincho.idCarro = 200;
    guincho.nome = "guinchoTeste";
    guincho.categoria = scenes::CategoriaCarro::Caminhao;
    guincho.caminhao = true;
    guincho.texturaCarroReference = {"texturas/interior/guincho0"};
    guincho.posSons = {"SemSom"};

    c.carros = {sedan, guincho};
    // Lists the assets the catalogue refers to, leaving out blank entries. The sedan gives 7
    // textures and the truck 1, the boxes and cones add 8, and the wheels add 3 meshes, 19 in all.
    // A reference added above is picked up here only if its list is one of those looped over.
    for (const auto& m : c.carros) {
        for (const auto* lista : {&m.skinsTextura, &m.texturaCarroReference, &m.texturaForroReference,
                                  &m.texturaDecalqueReference})
            for (const auto& r : *lista)
                if (!r.empty()) c.assets.push_back({r, scenes::TipoAsset::Textura});
    }
    for (const auto* lista : {&c.texturasCaixaSom, &c.texturasAltoFalante})
        for (const auto& r : *lista) c.assets.push_back({r, scenes::TipoAsset::Textura});
    for (const auto& r : c.rodas) c.assets.push_back({r, scenes::TipoAsset::Malha});
    return c;
}

Telefone::Telefone(std::unique_ptr<platform::KeyValueStore> store, std::string nome, scenes::Catalogo catalogo)
    : mundo_(std::move(nome)), catalogo_(std::move(catalogo)) {
    // Without a store the phone gets an empty one of its own, so phones share no saved data.
    // Passing a store lets a test start from data it has prepared.
    if (!store) store = std::make_unique<platform::MemoryKeyValueStore>();
    // Uses the member catalogo_, as the parameter has been moved from by now.
    scenes::PrepararDispositivo(mundo_, catalogo_, std::move(store));
}

game::SaveController& Telefone::save() {
    // Instance() takes no world, so the scope selects whose controller is returned.
    engine::World::Scope scope(mundo_);
    return *game::SaveController::Instance();
}

game::Carro& Telefone::criarCarroMenu(int idCarro) {
    // The id must be in the catalogue, 3 or 200 in the small one, because the result is
    // dereferenced.
    return *scenes::CriarCarroMenu(mundo_, *catalogo_.carro(idCarro));
}

}  // namespace garagem_test
