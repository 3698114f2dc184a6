#include "RoomRun.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "DeviceFolder.h"
#include "DevicePhone.h"
#include "RoomPicture.h"
#include "RoomRunDriver.h"
#include "RoomRunAnuncios.h"
#include "RoomRunCarona.h"
#include "RoomRunCopies.h"
#include "RoomRunCarretinha.h"
#include "RoomRunFuncao.h"
#include "RoomRunLista.h"
#include "RoomRunMundo.h"
#include "RoomRunOficina.h"
#include "RoomRunPoses.h"
#include "RoomRunReboque.h"
#include "RoomRunRemote.h"
#include "RoomRunShown.h"
#include "RoomRunTap.h"
#include "chat/ChatService.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/GameController.h"
#include "game/Menu/EscolhasSalvas.h"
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
#include "scenes/CenaMapaNovo.h"
#include "scenes/CenaMenu.h"
#include "scenes/ConteudoJogo.h"
#include "scenes/Dispositivo.h"
#include "vehicle/VehicleController.h"

namespace app {

namespace {

constexpr const char* kRoomName = "garagem";
constexpr const char* kAppIdChat = "garagem-runner";
constexpr int kServer = 1;
// A step of the road that takes longer than this (20 s of game time) has failed.
constexpr int kMaxFrames = 1200;
// Long enough for every start-up call and load of the room to arrive everywhere.
constexpr double kSettleSeconds = 3;
// How long a phone on a shared server looks for the room before it makes it.
constexpr int kLookForRoomFrames = 60;
constexpr int kCharacters[] = {0, 1, 2, 3, 4, 5, 6, 100, 101};

// A phone's connection to a room service of another process that ended without
// the room's master closing it.
class LossWatch : public net::NetworkListener {
public:
    void onDisconnected(const std::string& cause) override {
        if (cause != net::kCauseClosedByMaster && cause_.empty()) cause_ = cause;
    }
    void onPlayersOnlineUpdate(std::int32_t) override { ++answers_; }
    const std::string& cause() const { return cause_; }
    int answers() const { return answers_; }

private:
    std::string cause_;
    int answers_ = 0;
};

// Thrown out of the frames of a run whose room service went away: a step that
// was waiting on it must not go on with the objects the game has just cleared.
struct LostService {
    std::string phone, cause;
};

// How long the other phones get to notice a lost service before the run ends (2 s of game time).
constexpr int kLossFrames = 120;

// The room and chat services of the run, and its phones in lockstep.
struct Room : ProcessServices {
    // One for each phone on a server; declared first, they outlive the phones that call them.
    std::vector<std::unique_ptr<LossWatch>> watches;
    std::vector<std::unique_ptr<engine::World>> phones;

    void frame() {
        for (auto& phone : phones) phone->tick();
        rooms.pump();
        chat.pump();
        if (remote) remote->betweenFrames();
    }
    void frames(int n = 1) {
        for (int f = 0; f < n; ++f) {
            frame();
            if (std::optional<LostService> loss = firstLoss()) {
                // The game shows each phone its lost connection; the others get a moment to notice theirs.
                for (int g = 0; g < kLossFrames && !everyPhoneLost(); ++g) frame();
                throw *loss;
            }
        }
    }
    std::optional<LostService> firstLoss() const {
        for (std::size_t i = 0; i < watches.size() && i < phones.size(); ++i)
            if (!watches[i]->cause().empty()) return LostService{phones[i]->name(), watches[i]->cause()};
        return std::nullopt;
    }
    // After a step failed on a server of another process: a server that has gone
    // silent rather than closed shows as lost here, once the links give up on it.
    void askTheService() {
        if (!remote) return;
        std::vector<std::pair<std::size_t, int>> asked;
        for (std::size_t i = 0; i < watches.size() && i < phones.size(); ++i) {
            auto* client = phones[i]->service<net::NetworkClient>();
            if (!client->connected()) continue;
            asked.emplace_back(i, watches[i]->answers());
            client->askPlayersOnline();
        }
        auto answered = [&] {
            return std::all_of(asked.begin(), asked.end(),
                               [&](const auto& a) { return watches[a.first]->answers() > a.second; });
        };
        until(answered, remote->framesToNoticeSilence());
    }
    bool everyPhoneLost() const {
        return std::all_of(watches.begin(), watches.end(), [](const auto& w) { return !w->cause().empty(); });
    }
    std::vector<engine::World*> worlds() const {
        std::vector<engine::World*> out;
        for (auto& phone : phones) out.push_back(phone.get());
        return out;
    }
    bool until(const std::function<bool()>& ready, int most = kMaxFrames) {
        for (int i = 0; i < most && !ready(); ++i) frames();
        return ready();
    }
};

template <class T>
T* FindActive(engine::World& world, const std::string& name) {
    for (T* c : world.scenes().findObjectsOfType<T>())
        if (c->gameObject().name() == name) return c;
    return nullptr;
}

bool Type(engine::World& world, const std::string& field, const std::string& text) {
    engine::InputField* f = FindActive<engine::InputField>(world, field);
    if (!f) return false;
    f->text = text;
    return true;
}

std::string PlainName(const std::string& nickname) { return game::NomeColorido::Nome(nickname).value_or(nickname); }

// The menu, the lobby and the room for phone `index` (0-based); an error text when a step fails.
std::string TakeTheRoad(Room& room, std::size_t index, int phones, const scenes::ConteudoJogo& content,
                        std::uint32_t seed) {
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
            // With a car beside it and a phone to join late, one phone takes the tow truck.
            const bool truck = static_cast<int>(index) == kTowTruckPhone && phones >= 3 &&
                               content.catalogo.carro(game::kIdGuincho);
            menu->SelecionarVeiculo(truck ? game::kIdGuincho : cars[(index * 3) % cars.size()].idCarro);
            menu->SpawnCarro();
        }
        if (!chosenCharacter) menu->SelecionarPlayer(kCharacters[index % std::size(kCharacters)]);
    }
    // A phone that came with a car of its own drives it as its store kept it.
    if (!chosenCar)
        if (std::string problem = CustomiseInTheWorkshop(phone, seed * 1000003u + static_cast<std::uint32_t>(index));
            !problem.empty())
            return problem;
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

    auto row = [&]() -> game::InitializeRoomStats* {
        game::ListRoom* list = game::ListRoom::instance(phone);
        if (!list) return nullptr;
        auto it = list->roomListEntries.find(kRoomName);
        if (it == list->roomListEntries.end() || !it->second) return nullptr;
        return it->second->getComponent<game::InitializeRoomStats>();
    };
    auto inTheMap = [&] {
        auto* chat = phone.scenes().findObjectOfType<game::ChatGuiZuno>();
        return phone.scenes().activeScene() == scenes::kCenaMapaNovo && phone.singleton<game::Carro>() &&
               phone.singleton<game::PersonagemController>() && chat && !chat->selectedChannelName.empty();
    };
    // On a shared server another process may have made the room already.
    const bool creates = room.remote ? !room.until(row, kLookForRoomFrames) : index == 0;
    if (creates) {
        Type(phone, "NomeSala", kRoomName);
        // The seed picks the room's time of day: odd seeds play by day, even ones by night.
        Tap(phone, seed % 2 == 0 ? "BntNoite" : "BntDia");
        // The lobby offers rooms of 4, 6 and 10; the run's phones must all fit, and
        // on a shared server those of other processes too.
        Tap(phone, room.remote || phones > 6 ? "Bnt10Player" : phones <= 4 ? "Bnt4Player" : "Bnt6Player");
        Tap(phone, "BntCriarSala");
        // Made at the same time by another process: the name is taken, and the room turns up in the list.
        if (room.remote && room.until([&] { return inTheMap() || row() != nullptr; }) && !inTheMap()) {
            engine::World::Scope scope(phone);
            row()->ClickedJoinRoom();
        }
    } else {
        if (!room.until([&] { return row() != nullptr; })) return "never saw the room in its list";
        engine::World::Scope scope(phone);
        row()->ClickedJoinRoom();
    }
    if (!room.until(inTheMap)) return "never arrived in the room with its car, character and chat";
    return {};
}

// A new phone with its own store under the data folder, ready in the menu; an
// error text when its folder or store cannot be used.
std::string AddPhone(Room& room, int n, const RoomRunOptions& options,
                     const std::shared_ptr<const scenes::ConteudoJogo>& content) {
    auto made = MakeDevicePhone(n, options.dataDir, content,
                                ServicesFor(room, kAppIdChat));
    if (auto* problem = std::get_if<std::string>(&made)) return *problem;
    auto phone = std::move(std::get<std::unique_ptr<engine::World>>(made));
    if (room.remote) {
        room.watches.push_back(std::make_unique<LossWatch>());
        phone->service<net::NetworkClient>()->addListener(*room.watches.back());
    }
    room.phones.push_back(std::move(phone));
    return {};
}

// Adds phone `n` and takes it into the room.
std::string Arrive(Room& room, int n, const RoomRunOptions& options,
                   const std::shared_ptr<const scenes::ConteudoJogo>& content) {
    if (std::string problem = AddPhone(room, n, options, content); !problem.empty()) return problem;
    return TakeTheRoad(room, room.phones.size() - 1, options.phones, *content, options.seed);
}

// Each phone that has no driver yet gets one; its car was customised in the workshop.
void AddDrivers(Room& room, std::vector<Driver>& drivers, std::uint32_t seed) {
    for (std::size_t i = drivers.size(); i < room.phones.size(); ++i)
        drivers.emplace_back(seed * 1000003u + static_cast<std::uint32_t>(i));
}

std::string Play(Room& room, std::vector<Driver>& drivers, double seconds) {
    const auto frames = static_cast<std::int64_t>(seconds * 60);
    for (std::int64_t f = 0; f < frames; ++f) {
        for (std::size_t i = 0; i < room.phones.size(); ++i) {
            engine::World& phone = *room.phones[i];
            engine::World::Scope scope(phone);
            game::Carro* car = phone.singleton<game::Carro>().get();
            game::GameController* hud = game::GameController::instance();
            if (!car || !hud) return phone.name() + " lost its car or its game screen";
            drivers[i].frame(*car, *hud, f);
        }
        room.frames();
    }
    return {};
}

// Every car comes to a stand, so that the copies can catch up with where it stays.
void Park(Room& room) {
    for (auto& phone : room.phones) {
        engine::World::Scope scope(*phone);
        if (game::Carro* car = phone->singleton<game::Carro>().get()) Driver::park(*car);
    }
}

// Phone 1's picture of the map, each owner named by its phone's number; false when it cannot be written.
bool WritePicture(Room& room, const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::map<std::int32_t, int> phoneOfActor;
    for (std::size_t i = 0; i < room.phones.size(); ++i)
        phoneOfActor[room.phones[i]->service<net::NetworkClient>()->localActor()] = static_cast<int>(i) + 1;
    std::ofstream picture(file, std::ios::binary | std::ios::trunc);
    picture << RoomPicture(*room.phones.front(), phoneOfActor);
    picture.close();
    if (!picture) {
        err << "garagem: cannot write the picture to " << file.string() << "\n";
        return false;
    }
    out << "picture of the map as phone 1 sees it: " << file.string() << "\n";
    return true;
}

// Every copy against its owner; the number of copies that differ or are missing.
int Check(Room& room, std::ostream& out, std::ostream& err) {
    int differences = 0;
    std::optional<std::pair<std::size_t, std::size_t>> first;
    for (auto& phone : room.phones) {
        const auto [cars, characters] = CarsAndCharacters(*phone);
        if (!first) first = {cars, characters};
        // On a shared server the room also holds other processes' players, who may have
        // made no car and character, or several: every phone here must show them alike.
        const bool expected = room.remote ? cars >= room.phones.size() && characters >= room.phones.size() &&
                                                std::pair{cars, characters} == *first
                                          : cars == room.phones.size() && characters == room.phones.size();
        if (!expected) {
            ++differences;
            err << "garagem: " << phone->name() << " shows " << cars << " cars and " << characters << " characters\n";
        }
    }
    for (std::size_t o = 0; o < room.phones.size(); ++o) {
        engine::World& owner = *room.phones[o];
        const game::Carro& car = *owner.singleton<game::Carro>();
        const game::PersonagemController& character = *owner.singleton<game::PersonagemController>();
        const auto* client = owner.service<net::NetworkClient>();
        const engine::Vector3 at = car.transform().position();
        const auto* drive = car.carro.controladorVeiculo.get();
        out << "phone " << o + 1 << " " << PlainName(client->nickname()) << (client->isMasterClient() ? " (master)" : "")
            << ": " << car.gameObject().name() << " at (" << at.x << ", " << at.z << ") "
            << (drive ? drive->speed : 0.0f) << " m/s, " << Shown(character) << "\n";
        out << "  own: " << Shown(car) << "\n";
        for (auto& phone : room.phones) {
            if (phone.get() == &owner) continue;
            const auto* copy = CopyOf<game::Carro>(*phone, car.netView->viewId());
            const auto* copyP = CopyOf<game::PersonagemController>(*phone, character.viewId());
            const std::string carSeen = copy ? Shown(*copy) : "nothing";
            const std::string characterSeen = copyP ? Shown(*copyP) : "nothing";
            const bool same = carSeen == Shown(car) && characterSeen == Shown(character);
            out << "  " << phone->name() << ": " << (same ? "the same" : carSeen + "; " + characterSeen) << "\n";
            if (carSeen != Shown(car)) {
                ++differences;
                err << "garagem: " << phone->name() << " shows phone " << o + 1 << "'s car as " << carSeen << ", not "
                    << Shown(car) << "\n";
            }
            if (characterSeen != Shown(character)) {
                ++differences;
                err << "garagem: " << phone->name() << " shows phone " << o + 1 << "'s character as " << characterSeen
                    << ", not " << Shown(character) << "\n";
            }
        }
    }
    if (room.remote) differences += CheckOthers(room.worlds(), out, err);
    return differences;
}

// The end of a run whose step failed; a lost service, when that is why, ends it instead.
int Failed(Room& room, const std::string& problem, std::ostream& err) {
    room.askTheService();
    err << "garagem: " << problem << "\n";
    return 1;
}

int PlayTheRoom(Room& room, const RoomRunOptions& options, const std::shared_ptr<const scenes::ConteudoJogo>& content,
                std::ostream& out, std::ostream& err) {
    std::ostream nowhere(nullptr);
    std::ostream& say = options.quiet ? nowhere : out;
    std::vector<Driver> drivers;
    // The last phone joins late when there is more than one.
    const int early = options.phones > 1 ? options.phones - 1 : 1;
    say << "room \"" << kRoomName << "\" on "
        << (options.server ? "the server " + options.server->host + ":" + std::to_string(options.server->port)
                           : std::string("the embedded service"))
        << ", " << options.phones << " phones, " << options.seconds
        << " s, seed " << options.seed << "\n";
    auto arrive = [&](int n) {
        std::string problem = Arrive(room, n, options, content);
        if (problem.empty()) return true;
        Failed(room, "phone " + std::to_string(n) + ": " + problem, err);
        return false;
    };
    for (int n = kFirstPhone; n <= early; ++n)
        if (!arrive(n)) return 1;
    room.frames(static_cast<int>(kSettleSeconds * 60));
    AddDrivers(room, drivers, options.seed);
    std::vector<engine::World*> phones;
    auto allPhones = [&]() -> const std::vector<engine::World*>& {
        phones.clear();
        for (auto& phone : room.phones) phones.push_back(phone.get());
        return phones;
    };
    const auto roomFrames = [&room](int n) { room.frames(n); };
    const std::size_t boarded = room.phones.size();
    if (std::string problem = Board(allPhones(), roomFrames, say); !problem.empty()) {
        return Failed(room, problem, err);
    }
    if (options.beforePlay) options.beforePlay(allPhones());
    if (std::string problem = Play(room, drivers, options.seconds); !problem.empty()) {
        return Failed(room, problem, err);
    }
    Park(room);
    // The late phone joins while the tow truck carries a car.
    auto joinLate = [&] {
        if (options.phones <= early) return true;
        if (!arrive(options.phones)) return false;
        room.frames(static_cast<int>(kSettleSeconds * 60));
        AddDrivers(room, drivers, options.seed);
        return true;
    };
    if (std::string problem = TruckOwnerOnFoot(allPhones(), boarded, true, roomFrames, say); !problem.empty()) {
        return Failed(room, problem, err);
    }
    if (std::string problem = TowACar(allPhones, [&room](int n) { room.frames(n); }, joinLate, say);
        !problem.empty()) {
        return Failed(room, problem, err);
    }
    if (std::string problem = TruckOwnerOnFoot(allPhones(), boarded, false, roomFrames, say); !problem.empty()) {
        return Failed(room, problem, err);
    }
    room.frames(static_cast<int>(kSettleSeconds * 60));
    // What the other processes' phones did last may still be on its way here.
    if (room.remote) room.until([&] { return OthersInStep(room.worlds()); });
    std::vector<engine::World*> inTheRoom;
    for (auto& phone : room.phones) inTheRoom.push_back(phone.get());
    if (std::string problem = SeatsSeenAndLeft(inTheRoom, boarded, roomFrames, say); !problem.empty()) {
        return Failed(room, problem, err);
    }
    if (std::string problem = ShowTheWorld(inTheRoom, [&room](int n) { room.frames(n); }, say); !problem.empty()) {
        return Failed(room, problem, err);
    }
    if (std::string problem = TowTheTrailer(inTheRoom, [&room](int n) { room.frames(n); }, say); !problem.empty()) {
        return Failed(room, problem, err);
    }
    if (std::string problem = AdsOptionsAndMusic(inTheRoom, [&room](int n) { room.frames(n); }, say); !problem.empty()) {
        return Failed(room, problem, err);
    }
    if (std::string problem = PanelOfFunctions(inTheRoom, say); !problem.empty()) {
        return Failed(room, problem, err);
    }
    if (options.beforeTags) options.beforeTags(allPhones());
    if (std::string problem = ListTagsAndRemoval(
            inTheRoom, [&room](int n) { room.frames(n); },
            [&](std::size_t i) { return TakeTheRoad(room, i, options.phones, *content, options.seed); },
            room.remote != nullptr, say);
        !problem.empty()) {
        return Failed(room, problem, err);
    }

    // Other processes' players may be making and unmaking objects as this one looks.
    if (room.remote) room.until([&] { return PhonesAgree(room.worlds()); });
    if (options.beforeCheck) options.beforeCheck(allPhones());
    const int differences = Check(room, say, err) + ComparePoses(allPhones(), say, err);
    if (!options.picture.empty() && !WritePicture(room, options.picture, say, err)) return 1;
    // What a phone joining now would receive: the room's state, not its history.
    if (const net::RoomService::Room* r = room.rooms.room(kRoomName))
        say << "room buffer: " << r->buffer.calls() << " calls, " << r->buffer.bytes() << " bytes\n";
    if (differences > 0) {
        // Copies left behind by a server that went silent are not a fault of the game.
        room.askTheService();
        out << "out of step: " << differences << " copies differ from their owners\n";
        return 1;
    }
    if (options.afterCheck) options.afterCheck(allPhones(), [&room] {
        room.rooms.pump();
        room.chat.pump();
    });
    const net::CurrentRoom* shared = room.phones.front()->service<net::NetworkClient>()->room();
    const std::size_t everyone = room.remote && shared ? shared->players.size() : room.phones.size();
    out << "every phone sees all " << everyone << " cars and characters as their owners built them\n";
    return 0;
}

}  // namespace

int RunRoom(const RoomRunOptions& options, std::ostream& out, std::ostream& err) {
    if (options.phones < kFirstPhone || options.phones > kLastPhone) {
        err << "garagem: --phones takes " << kFirstPhone << " to " << kLastPhone << "\n";
        return 2;
    }
    if (!(options.seconds >= 0 && options.seconds <= RoomRunOptions::kMaxSeconds)) {
        err << "garagem: --seconds takes 0 to " << RoomRunOptions::kMaxSeconds << "\n";
        return 2;
    }
    const std::shared_ptr<const scenes::ConteudoJogo> content = LoadContent(options.contentDir, err);
    if (!content) return 1;
    Room room;
    if (options.server) room.remote = std::make_unique<RemoteService>(*options.server);
    try {
        return PlayTheRoom(room, options, content, out, err);
    } catch (const LostService& loss) {
        int noticed = 0;
        for (const auto& watch : room.watches) noticed += !watch->cause().empty();
        err << "garagem: lost the room service: " << loss.phone << ": " << loss.cause << " (" << noticed << " of "
            << room.phones.size() << " phones saw their connection end)\n";
        out << "no verdict: the room service went away mid-room\n";
        return 1;
    }
}

}  // namespace app
