/*
 * Builds a phone from loaded content, a store of its own on disk and a set of room and chat
 * connectors. LoadContent and ServicesFor prepare what MakeDevicePhone takes, so they run first.
 * Failures the code expects come back as values: a null content, or a text in place of the phone.
 */
#include "DevicePhone.h"

#include "DeviceFolder.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/StoreError.h"
#include "platform/WebText.h"
#include "scenes/Dispositivo.h"
#include "scenes/DispositivoMenu.h"

namespace app {

namespace {

constexpr const char* kVersion = "1.0";

}  // namespace

std::shared_ptr<const scenes::ConteudoJogo> LoadContent(const std::filesystem::path& dir, std::ostream& err) {
    auto content = std::make_shared<scenes::ConteudoJogo>();
    try {
        *content = scenes::CarregarConteudo(dir);
    } catch (const scenes::ErroConteudo& e) {
        err << "garagem: " << e.what() << "\n";
        return nullptr;
    }
    return content;
}

net::ServerSettings ServicesFor(ProcessServices& services, std::string appIdChat) {
    net::ServerSettings servers;
    if (services.remote) {
        servers.connectRoom = services.remote->connectRoom();
        servers.connectChat = services.remote->connectChat();
    } else {
        // These connectors hold `services` by reference, so the ProcessServices object has to
        // outlive every phone that was given the settings.
        servers.connectRoom = [&services] { return services.rooms.connect(); };
        servers.connectChat = [&services] { return services.chat.connect(); };
    }
    servers.appIdChat = std::move(appIdChat);
    return servers;
}

std::variant<std::unique_ptr<engine::World>, std::string> MakeDevicePhone(
    int n, const std::filesystem::path& dataDir, const std::shared_ptr<const scenes::ConteudoJogo>& content,
    net::ServerSettings servers) {
    // The folder comes before the store, whose file lies inside it.
    if (auto problem = MakeDeviceFolder(dataDir, n)) return *problem;
    std::unique_ptr<platform::KeyValueStore> store;
    try {
        store = std::make_unique<platform::SqliteKeyValueStore>(DeviceStorePath(dataDir, n));
    } catch (const platform::StoreError& e) {
        return std::string(e.what());
    }
    auto phone = std::make_unique<engine::World>("phone" + std::to_string(n));
    // `content` is dereferenced here without a null check: a caller stops when LoadContent returns
    // null and does not come this far.
    scenes::PrepararDispositivo(*phone, content->catalogo, std::move(store));
    scenes::OpcoesMenu menu;
    menu.aplicativo.identifier = content->menu.identificadorLoja;
    menu.aplicativo.version = kVersion;
    // The phones stay inside the process: the news is not fetched.
    menu.buscador = [](const std::string&, const platform::WebText::Settings&) {
        return platform::WebTextResponse{false, {}, "the phone does not go online"};
    };
    scenes::PrepararMenu(*phone, content, std::move(menu));
    // The world takes ownership of the settings, and with them the connectors' reference to the
    // process's services.
    phone->provide(std::make_unique<net::ServerSettings>(std::move(servers)));
    return phone;
}

}  // namespace app
