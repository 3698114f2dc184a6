#include "RoomRun.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DeviceFolder.h"
#include "chat/ChatService.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Menu/MenuController.h"
#include "game/Online/ChatGuiZuno.h"
#include "game/Online/Connexion.h"
#include "game/Online/InitializeRoomStats.h"
#include "game/Online/ListRoom.h"
#include "game/Online/NomeColorido.h"
#include "game/Online/Template.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"
#include "net/RoomService.h"
#include "net/ServerSettings.h"
#include "platform/KeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/StoreError.h"
#include "scenes/CenaMapaNovo.h"
#include "scenes/CenaMenu.h"
#include "scenes/ConteudoJogo.h"
#include "scenes/Dispositivo.h"
#include "scenes/DispositivoMenu.h"

namespace app {

namespace {

constexpr const char* kRoomName = "garagem";
constexpr const char* kAppIdChat = "garagem-runner";
constexpr const char* kVersion = "1.0";
constexpr int kServer = 1;
// A step of the road that takes longer than this (20 s of game time) has failed.
constexpr int kMaxFrames = 1200;
// Long enough for every start-up call and load of the room to arrive everywhere.
constexpr double kSettleSeconds = 3;
constexpr int kCharacters[] = {0, 1, 2, 3, 4, 5, 6, 100, 101};

// The room and chat services of the run, and its phones in lockstep.
struct Room {
    net::RoomService rooms;
    chat::ChatService chat{[this](const std::string& user, const std::string& token) {
        return rooms.vouches(user, token);
    }};
    std::vector<std::unique_ptr<engine::World>> phones;

    void frames(int n = 1) {
        for (int f = 0; f < n; ++f) {
            for (auto& phone : phones) phone->tick();
            rooms.pump();
            chat.pump();
        }
    }
    bool until(const std::function<bool()>& ready) {
        for (int i = 0; i < kMaxFrames && !ready(); ++i) frames();
        return ready();
    }
};

template <class T>
T* FindActive(engine::World& world, const std::string& name) {
    for (T* c : world.scenes().findObjectsOfType<T>())
        if (c->gameObject().name() == name) return c;
    return nullptr;
}

bool Tap(engine::World& world, const std::string& button) {
    engine::World::Scope scope(world);
    engine::Button* b = FindActive<engine::Button>(world, button);
    if (!b) return false;
    b->click();
    return true;
}

bool Type(engine::World& world, const std::string& field, const std::string& text) {
    engine::InputField* f = FindActive<engine::InputField>(world, field);
    if (!f) return false;
    f->text = text;
    return true;
}

std::string Colour(engine::Color c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3g, %.3g, %.3g, %.3g)", c.r, c.g, c.b, c.a);
    return text;
}

std::string TextureName(const engine::Material& m, const char* slot) {
    auto t = m.getTexture(slot);
    return t ? t->reference : "none";
}

// What a car shows of what its owner chose, read from its renderers: the copies
// take it from the owner's calls. Rim size, offsets, suspension and camber come
// from each phone's own store and are left out.
std::string Shown(const game::Carro& c) {
    std::ostringstream out;
    out << "car " << c.carro.idCarro;
    const auto& bodies = c.carro.skinnedMeshRendererCarro;
    if (const engine::Renderer* body = bodies.empty() ? nullptr : bodies[0].get(); body && !body->materials.empty()) {
        const engine::Material& paint = body->materials[0];
        out << ", body " << Colour(paint.getColor("_CorVeiculo")) << " gloss " << paint.getFloat("_Brilho")
            << " metallic " << paint.getFloat("_Metalico") << ", skin " << TextureName(paint, "_Skin")
            << ", interior " << TextureName(paint, "_Textura") << ", decal " << TextureName(paint, "_Decalque") << " "
            << Colour(paint.getColor("_CorDecalque01"));
        if (body->materials.size() > 1) out << ", glass " << Colour(body->materials[1].color());
    }
    if (const engine::Renderer* wheel = c.rodas.skineedMeshRendererRodas[0].get())
        out << ", wheel " << (wheel->sharedMesh ? wheel->sharedMesh->reference : "none") << " "
            << Colour(wheel->materials.empty() ? engine::Color{} : wheel->materials[0].getColor("_CorRoda"));
    const auto& box = c.sonsCarro.caixaSomObj;
    out << ", sound box " << (box ? box->name() : "none");
    return out.str();
}

std::string Shown(const game::PersonagemController& p) {
    std::string shown = "character " + std::to_string(p.idPlayer);
    if (const engine::Renderer* body = p.personagem.personagemSkined.get()) {
        shown += ", mesh " + (body->sharedMesh ? body->sharedMesh->reference : std::string("none"));
        if (!body->materials.empty()) shown += ", clothes " + TextureName(body->materials[0], "_MainTex");
    }
    return shown;
}

std::string PlainName(const std::string& nickname) { return game::NomeColorido::Nome(nickname).value_or(nickname); }

// The menu, the lobby and the room for phone `index` (0-based); an error text when a step fails.
std::string TakeTheRoad(Room& room, std::size_t index, const scenes::ConteudoJogo& content) {
    engine::World& phone = *room.phones[index];
    auto* store = phone.service<platform::KeyValueStore>();
    // The menu stores its choices as it starts: what the phone had chosen is read first.
    const bool chosenCar = store->has("carro"), chosenCharacter = store->has("Player");
    const bool named = store->has(game::Connexion::kNomePlayer), coloured = store->has(game::Connexion::kCorDoNome);
    phone.scenes().loadScene(scenes::kCenaMenu);
    if (!room.until([&] { return !phone.scenes().sceneLoading(); })) return "the menu never loaded";
    room.frames(2);
    {
        // A phone that has chosen nothing yet takes a car and a character of its own.
        engine::World::Scope scope(phone);
        game::MenuController* menu = game::MenuController::Instance();
        if (!menu) return "the menu has no menu controller";
        const auto& cars = content.catalogo.carros;
        if (!chosenCar && !cars.empty()) {
            menu->SelecionarVeiculo(cars[(index * 3) % cars.size()].idCarro);
            menu->SpawnCarro();
        }
        if (!chosenCharacter) menu->SelecionarPlayer(kCharacters[index % std::size(kCharacters)]);
    }
    if (!Tap(phone, "BntJogar")) return "the menu has no play button";
    room.frames();
    if (!named) Type(phone, "PlayerNameInput", "phone" + std::to_string(index + 1));
    if (!coloured)
        Tap(phone, std::string("BntCor_") + game::NomeColorido::kCores[index % game::NomeColorido::kCores.size()].palavra);
    if (!Tap(phone, "BntLogin")) return "the lobby has no login button";
    if (!room.until([&] { return FindActive<engine::Button>(phone, "BntServidor1") != nullptr; }))
        return "never connected to the room service";
    Tap(phone, "BntServidor" + std::to_string(kServer));
    if (!room.until([&] { return game::Connexion::instance(phone)->taNoLobby; })) return "never joined the lobby";
    room.frames();

    if (index == 0) {
        Type(phone, "NomeSala", kRoomName);
        Tap(phone, "BntCriarSala");
    } else {
        auto row = [&]() -> game::InitializeRoomStats* {
            game::ListRoom* list = game::ListRoom::instance(phone);
            if (!list) return nullptr;
            auto it = list->roomListEntries.find(kRoomName);
            if (it == list->roomListEntries.end() || !it->second) return nullptr;
            return it->second->getComponent<game::InitializeRoomStats>();
        };
        if (!room.until([&] { return row() != nullptr; })) return "never saw the room in its list";
        engine::World::Scope scope(phone);
        row()->ClickedJoinRoom();
    }
    auto inTheMap = [&] {
        auto* chat = phone.scenes().findObjectOfType<game::ChatGuiZuno>();
        return phone.scenes().activeScene() == scenes::kCenaMapaNovo && phone.singleton<game::Carro>() &&
               phone.singleton<game::PersonagemController>() && chat && !chat->selectedChannelName.empty();
    };
    if (!room.until(inTheMap)) return "never arrived in the room with its car, character and chat";
    return {};
}

}  // namespace

int RunRoom(const RoomRunOptions& options, std::ostream& out, std::ostream& err) {
    if (options.phones < kFirstPhone || options.phones > kLastPhone) {
        err << "garagem: --phones takes " << kFirstPhone << " to " << kLastPhone << "\n";
        return 2;
    }
    auto content = std::make_shared<scenes::ConteudoJogo>();
    try {
        *content = scenes::CarregarConteudo(options.contentDir);
    } catch (const scenes::ErroConteudo& e) {
        err << "garagem: " << e.what() << "\n";
        return 1;
    }

    Room room;
    for (int n = kFirstPhone; n <= options.phones; ++n) {
        if (auto problem = MakeDeviceFolder(options.dataDir, n)) {
            err << "garagem: " << *problem << "\n";
            return 1;
        }
        std::unique_ptr<platform::KeyValueStore> store;
        try {
            store = std::make_unique<platform::SqliteKeyValueStore>(DeviceStorePath(options.dataDir, n));
        } catch (const platform::StoreError& e) {
            err << "garagem: " << e.what() << "\n";
            return 1;
        }
        auto phone = std::make_unique<engine::World>("phone" + std::to_string(n));
        scenes::PrepararDispositivo(*phone, content->catalogo, std::move(store));
        scenes::OpcoesMenu menu;
        menu.aplicativo.identifier = content->menu.identificadorLoja;
        menu.aplicativo.version = kVersion;
        // The run stays inside the process: the news is not fetched.
        menu.buscador = [](const std::string&, const platform::WebText::Settings&) {
            return platform::WebTextResponse{false, {}, "the runner does not go online"};
        };
        scenes::PrepararMenu(*phone, content, std::move(menu));
        net::ServerSettings servers;
        servers.connectRoom = [&room] { return room.rooms.connect(); };
        servers.connectChat = [&room] { return room.chat.connect(); };
        servers.appIdChat = kAppIdChat;
        phone->provide(std::make_unique<net::ServerSettings>(std::move(servers)));
        room.phones.push_back(std::move(phone));
    }

    out << "room \"" << kRoomName << "\" on the embedded service, " << options.phones << " phones\n";
    for (std::size_t i = 0; i < room.phones.size(); ++i)
        if (std::string problem = TakeTheRoad(room, i, *content); !problem.empty()) {
            err << "garagem: phone " << i + 1 << ": " << problem << "\n";
            return 1;
        }
    room.frames(static_cast<int>(kSettleSeconds * 60));

    int differences = 0;
    for (auto& phone : room.phones) {
        std::size_t cars = 0, characters = 0;
        for (const game::Carro* c : phone->scenes().findObjectsOfType<game::Carro>()) cars += c->netView && c->netView->networked();
        for (const auto* p : phone->scenes().findObjectsOfType<game::PersonagemController>())
            characters += p->netView && p->netView->networked();
        if (cars != room.phones.size() || characters != room.phones.size()) {
            ++differences;
            err << "garagem: " << phone->name() << " shows " << cars << " cars and " << characters << " characters\n";
        }
    }
    for (std::size_t o = 0; o < room.phones.size(); ++o) {
        engine::World& owner = *room.phones[o];
        const game::Carro& car = *owner.singleton<game::Carro>();
        const game::PersonagemController& character = *owner.singleton<game::PersonagemController>();
        const auto* client = owner.service<net::NetworkClient>();
        out << "phone " << o + 1 << " " << PlainName(client->nickname()) << (client->isMasterClient() ? " (master)" : "")
            << ": " << car.gameObject().name() << ", " << Shown(character) << "\n";
        for (auto& phone : room.phones) {
            auto* view = phone->service<net::NetworkClient>()->findView(car.netView->viewId());
            const game::Carro* copy = view ? view->gameObject().getComponent<game::Carro>() : nullptr;
            auto* viewP = phone->service<net::NetworkClient>()->findView(character.viewId());
            const auto* copyP = viewP ? viewP->gameObject().getComponent<game::PersonagemController>() : nullptr;
            if (!copy || Shown(*copy) != Shown(car)) {
                ++differences;
                err << "garagem: " << phone->name() << " shows phone " << o + 1 << "'s car as "
                    << (copy ? Shown(*copy) : std::string("nothing")) << ", not " << Shown(car) << "\n";
            }
            if (!copyP || Shown(*copyP) != Shown(character)) {
                ++differences;
                err << "garagem: " << phone->name() << " shows phone " << o + 1 << "'s character as "
                    << (copyP ? Shown(*copyP) : std::string("nothing")) << ", not " << Shown(character)
                    << "\n";
            }
        }
        out << "  " << Shown(car) << "\n";
    }
    if (differences > 0) return 1;
    out << "every phone sees all " << options.phones << " cars and characters as their owners built them\n";
    return 0;
}

}  // namespace app
