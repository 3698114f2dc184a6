/*
 * Parses the options of the play command and runs its phones behind a web server until told to
 * stop. Start-up goes from content to services, phones, server and bridge, and the first step that
 * fails ends it with a message and an exit status. After that one loop on the calling thread moves
 * input in, ticks the phones, pumps the services and publishes the result, about 60 times a
 * second. Log lines can also come from the server's thread, so they share a mutex with later
 * output.
 */
#include "PlayCommand.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>

#include <nlohmann/json.hpp>

#include "DeviceFolder.h"
#include "DevicePhone.h"
#include "RoomRunShown.h"
#include "bridge/Bridge.h"
#include "bridge/WebServer.h"
#include "chat/ChatService.h"
#include "engine/Keyboard.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"
#include "net/RoomService.h"
#include "net/ServerSettings.h"
#include "scenes/CenaMenu.h"
#include "scenes/ConteudoJogo.h"

namespace app {

namespace {

constexpr const char* kAppIdChat = "garagem-play";
constexpr auto kFrame = std::chrono::microseconds(1000000 / 60);

bool Number(const std::string& text, long least, long most, long& value) {
    // Digits alone are accepted, so a sign or a space is refused, and six of them at most keep
    // stol from overflowing. `value` is written even when the range check then fails, so callers
    // use it only after true.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stol(text);
    return value >= least && value <= most;
}


// A phone with its own store under the data folder; why not when its store cannot be used.
std::string MakePhone(ProcessServices& services, int n, const PlayOptions& options,
                      const std::shared_ptr<const scenes::ConteudoJogo>& content,
                      std::vector<std::unique_ptr<engine::World>>& phones) {
    // The result is either the phone or the text of what went wrong; an empty string returned from
    // here means the phone was added to `phones`.
    auto made = MakeDevicePhone(n, options.dataDir, content,
                                ServicesFor(services, kAppIdChat));
    if (auto* problem = std::get_if<std::string>(&made)) return *problem;
    auto phone = std::move(std::get<std::unique_ptr<engine::World>>(made));
    // The browser's keyboard: a field that sends on Return hears it.
    phone->provide(std::make_unique<engine::Keyboard>(phone->clock()));
    phone->scenes().loadScene(scenes::kCenaMenu);
    phones.push_back(std::move(phone));
    return {};
}

// What /state says of a phone: its scene and every car it shows, with its looks and place.
std::string Describe(engine::World& phone) {
    // Held until the return, so that the lookups below run with this phone as the current world.
    engine::World::Scope scope(phone);
    nlohmann::json cars = nlohmann::json::array();
    for (const game::Carro* car : phone.scenes().findObjectsOfType<game::Carro>()) {
        // A car without a network view is still listed, with view 0 and not mine.
        const net::NetworkView* view = car->netView.get();
        const engine::Vector3 at = car->transform().position();
        cars.push_back({{"view", view ? view->viewId() : 0},
                        {"mine", view && view->isMine()},
                        {"shown", Shown(*car)},
                        {"position", {at.x, at.y, at.z}}});
    }
    const auto* client = phone.service<net::NetworkClient>();
    // The replace handler swaps invalid UTF-8 for a replacement character; by default dump would
    // throw on it.
    return nlohmann::json({{"phone", phone.name()},
                           {"scene", phone.scenes().activeScene()},
                           {"inRoom", client && client->inRoom()},
                           {"cars", std::move(cars)}})
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

bool ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& options, std::string& bad) {
    // Words are taken in pairs, an option and its value. `bad` holds the option while its value is
    // looked for and then the value, so "--port" alone reports "--port" and "--port 70000" reports
    // "70000". Options read before a failure stay changed.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bad = a;
        if (i + 1 >= args.size() || args[i + 1].empty()) return false;
        const std::string& v = args[++i];
        bad = v;
        long n = 0;
        if (a == "--host") {
            options.host = v;
        } else if (a == "--port" && Number(v, 0, 65535, n)) {
            options.port = static_cast<std::uint16_t>(n);
        } else if (a == "--phones" && Number(v, kFirstPhone, kLastPhone, n)) {
            options.phones = static_cast<int>(n);
        } else if (a == "--server") {
            if (!ParseServerAddress(v, options.server)) return false;
        } else if (a == "--data") {
            options.dataDir = v;
        } else if (a == "--content") {
            options.contentDir = v;
        } else {
            return false;
        }
    }
    bad.clear();
    return true;
}

int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err, const std::atomic<bool>& stop) {
    // Checked here as well as in the parser, because the options can be filled in without it.
    if (options.phones < kFirstPhone || options.phones > kLastPhone) {
        err << "garagem: --phones takes " << kFirstPhone << " to " << kLastPhone << "\n";
        return 2;
    }
    const std::shared_ptr<const scenes::ConteudoJogo> content = LoadContent(options.contentDir, err);
    if (!content) return 1;
    // Declared before the phones, so it is destroyed after them.
    ProcessServices services;
    // Set before the phones are made, since each of them gets its services from this object.
    if (options.server) services.remote = std::make_unique<RemoteService>(*options.server);
    std::vector<std::unique_ptr<engine::World>> phones;
    for (int n = kFirstPhone; n <= options.phones; ++n)
        if (std::string problem = MakePhone(services, n, options, content, phones); !problem.empty()) {
            err << "garagem: phone " << n << ": " << problem << "\n";
            return 1;
        }

    // Lines come from the game thread and the server's thread.
    std::mutex logMutex;
    // Captures the mutex and `err` by reference; the server that keeps using it is declared later
    // and so is gone before the mutex.
    auto log = [&](const std::string& line) {
        std::lock_guard lock(logMutex);
        err << "play: " << line << "\n" << std::flush;
    };
    bridge::WebServerSettings settings;
    settings.host = options.host;
    settings.port = options.port;
    settings.webDir = options.webDir;
    settings.phones = options.phones;
    bridge::WebServer server(settings, log);
    if (auto problem = server.start()) {
        err << "garagem: cannot serve the page: " << *problem << "\n";
        return 1;
    }
    const bool v6 = options.host.find(':') != std::string::npos;
    // The port is asked of the started server, because with port 0 the real one is known only
    // then.
    out << "play garagem at http://" << (v6 ? "[" + options.host + "]" : options.host) << ":" << server.port() << "/\n"
        << std::flush;
    {
        std::lock_guard lock(logMutex);
        out << options.phones << " phones on "
            << (options.server ? "the server " + options.server->host + ":" + std::to_string(options.server->port)
                               : std::string("the embedded service"))
            << "; each tab takes one\n"
            << std::flush;
    }

    // Plain pointers into `phones`, which keeps ownership; the vector must not lose a phone while
    // the bridge exists.
    std::vector<engine::World*> worlds;
    for (auto& p : phones) worlds.push_back(p.get());
    bridge::Bridge bridge(worlds, server, log, Describe);
    auto next = std::chrono::steady_clock::now();
    while (!stop) {
        // Input comes before the ticks, so the phones can act on it in this same frame, and
        // publishing comes last, so the page is sent the state after the ticks and the pumps.
        bridge.takeInput();
        for (auto& p : phones) p->tick();
        services.rooms.pump();
        services.chat.pump();
        bridge.publish(std::chrono::steady_clock::now());
        // A frame that ran late does not make the next ones hurry.
        next = std::max(next + kFrame, std::chrono::steady_clock::now());
        // Returns at once when the frame used up its time. `stop` is looked at once a frame, so
        // stopping waits for the current one to end.
        std::this_thread::sleep_until(next);
    }
    // Stopped while the bridge and the phones still exist.
    server.stop();
    {
        std::lock_guard lock(logMutex);
        out << "stopped\n" << std::flush;
    }
    return 0;
}

}  // namespace app
