/*
 * Loads the catalogue, opens the first phone's store and then shows the car models one after
 * another in a single world. The phone's folder has to be made before the store, because SQLite
 * creates a missing file but not a missing folder. A failure caught on the way is reported in one
 * line and ends the run with status 1.
 */
#include "CatalogueRun.h"

#include <memory>

#include "CarDescription.h"
#include "DeviceFolder.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/StoreError.h"
#include "scenes/CarroTemplate.h"
#include "scenes/Catalogo.h"
#include "scenes/Dispositivo.h"

namespace app {

namespace {
// Long enough for the menu's delayed paint and every load to complete.
constexpr double kSecondsPerCar = 0.5;
}

int RunCatalogue(const CatalogueRunOptions& options, std::ostream& out, std::ostream& err) {
    scenes::Catalogo catalogo;
    try {
        catalogo = scenes::CarregarCatalogo(options.contentDir);
    } catch (const scenes::ErroConteudo& e) {
        err << "garagem: " << e.what() << "\n";
        return 1;
    }
    if (auto problem = MakeDeviceFolder(options.dataDir, kFirstPhone)) {
        err << "garagem: " << *problem << "\n";
        return 1;
    }
    std::unique_ptr<platform::KeyValueStore> store;
    try {
        store = std::make_unique<platform::SqliteKeyValueStore>(DeviceStorePath(options.dataDir, kFirstPhone));
    } catch (const platform::StoreError& e) {
        err << "garagem: " << e.what() << "\n";
        return 1;
    }

    engine::World phone("phone1");
    scenes::PrepararDispositivo(phone, catalogo, std::move(store));
    out << "phone 1, store " << DeviceStorePath(options.dataDir, kFirstPhone).string() << ", "
        << catalogo.carros.size() << " car models\n";
    for (const scenes::ModeloCarro& modelo : catalogo.carros) {
        game::Carro* carro = scenes::CriarCarroMenu(phone, modelo);
        if (!carro) {
            // One missing template ends the whole run; cars described before it stay printed.
            err << "garagem: no template for car " << modelo.idCarro << "\n";
            return 1;
        }
        phone.runSeconds(kSecondsPerCar);
        out << DescribeCar(*carro);
        // The description must be taken before this, as carro points into the object being
        // destroyed. The world steps once before the next car is made.
        phone.destroy(carro->gameObject());
        phone.tick();
    }
    return 0;
}

}  // namespace app
