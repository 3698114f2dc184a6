#include "ServeCommand.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <variant>

#include "ServiceRoutes.h"
#include "chat/ChatService.h"
#include "net/RoomService.h"
#include "net/TcpServer.h"

namespace app {

namespace {

constexpr const char* kShutdownCause = "the server is shutting down";
// How long the loop sleeps when nothing arrives; the stop flag is read this often.
constexpr std::chrono::milliseconds kIdleWait{20};
// How long a stop waits for what was said to go out.
constexpr std::chrono::milliseconds kFlushWait{1000};
// What the socket adds to each message of a catch-up, and room for the live traffic
// that goes out behind it.
constexpr std::size_t kFrameBytes = 16;
constexpr std::size_t kLiveBytes = 1024 * 1024;

// Anything above or below Info goes to `err`. std::endl flushes each line, so a process reading
// through a pipe sees it at once.
void Echo(std::ostream& out, std::ostream& err, const char* who, const engine::LogLine& line) {
    std::ostream& to = line.level == engine::LogLevel::Info ? out : err;
    to << who << ": " << line.text << std::endl;
}

// std::stoul would accept "-1" and wrap it to a huge number, hence the test for a sign. It also
// stops quietly at the first odd character: "12x" gives 12 with `used` at 2 of 3, which the last
// line refuses. Text without digits and numbers too large for the type throw.
bool ParseNumber(const std::string& text, unsigned long most, unsigned long& value) {
    if (text.empty() || text.front() == '-' || text.front() == '+') return false;
    std::size_t used = 0;
    try {
        value = std::stoul(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && value <= most;
}

}  // namespace

bool ParseServeOptions(const std::vector<std::string>& args, ServeOptions& options, std::string& bad) {
    // A day of silence, and a gigabyte a player, are past anything a room needs.
    constexpr unsigned long kMostMilliseconds = 24 * 60 * 60 * 1000;
    constexpr unsigned long kMostBufferBytes = 1024 * 1024 * 1024;
    constexpr unsigned long kMostBufferEntries = 1000000;
    const auto positive = [](const std::string& v, unsigned long most, unsigned long& n) {
        return ParseNumber(v, most, n) && n > 0;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bad = a;
        if (a != "--host" && a != "--port" && a != "--max-connections" && a != "--max-per-address" &&
            a != "--keep-alive" && a != "--dead-after" && a != "--greet-within" && a != "--frame-within" &&
            a != "--buffer-entries" && a != "--buffer-bytes")
            return false;
        if (i + 1 >= args.size() || args[i + 1].empty()) return false;
        const std::string& v = args[++i];
        bad = v;
        unsigned long n = 0;
        if (a == "--host")
            options.host = v;
        else if (a == "--port" && ParseNumber(v, 65535, n))
            options.port = static_cast<std::uint16_t>(n);
        else if (a == "--max-connections" && positive(v, 1000000, n))
            options.maxConnections = n;
        else if (a == "--max-per-address" && positive(v, 1000000, n))
            options.maxPerAddress = n;
        else if (a == "--keep-alive" && positive(v, kMostMilliseconds, n))
            options.link.heartbeat = std::chrono::milliseconds(n);
        else if (a == "--dead-after" && positive(v, kMostMilliseconds, n))
            options.link.deadAfter = std::chrono::milliseconds(n);
        else if (a == "--greet-within" && positive(v, kMostMilliseconds, n))
            options.link.greetWithin = std::chrono::milliseconds(n);
        else if (a == "--frame-within" && positive(v, kMostMilliseconds, n))
            options.link.frameWithin = std::chrono::milliseconds(n);
        else if (a == "--buffer-entries" && positive(v, kMostBufferEntries, n))
            options.rooms.maxBufferedPerPlayer = n;
        else if (a == "--buffer-bytes" && positive(v, kMostBufferBytes, n))
            options.rooms.maxBufferedBytesPerPlayer = n;
        else
            return false;
    }
    // Phones keep to the server's timing, whatever they would use on their own.
    options.rooms.keepAliveMs = static_cast<std::int32_t>(options.link.heartbeat.count());
    options.rooms.deadAfterMs = static_cast<std::int32_t>(options.link.deadAfter.count());
    // A late joiner's catch-up is every player's share of the room at once: the send
    // queue a reader may fall behind by holds all of it, or the joiner would be cut off.
    const std::size_t framed = options.rooms.maxBufferedBytesPerPlayer + options.rooms.maxBufferedPerPlayer * kFrameBytes;
    options.link.maxQueuedBytes = std::max(options.link.maxQueuedBytes, net::RoomService::kMaxPlayers * framed + kLiveBytes);
    // A peer that keeps to the keep-alive would otherwise be cut off while idle.
    if (options.link.deadAfter <= options.link.heartbeat) {
        bad = "--dead-after " + std::to_string(options.link.deadAfter.count()) + " (not longer than --keep-alive " +
              std::to_string(options.link.heartbeat.count()) + ")";
        return false;
    }
    bad.clear();
    return true;
}

int RunServe(const ServeOptions& options, std::ostream& out, std::ostream& err, const std::atomic<bool>& stop) {
    net::TcpContext context(2);
    auto listening = net::TcpServer::listen(
        context, {options.host, options.port, options.maxConnections, options.link, options.maxPerAddress, &stop});
    if (auto* problem = std::get_if<std::string>(&listening)) {
        err << "garagem: " << *problem << "\n";
        return 1;
    }
    net::TcpServer& server = *std::get<std::unique_ptr<net::TcpServer>>(listening);

    net::RoomService rooms{options.rooms};
    chat::ChatService chat{[&](const std::string& user, const std::string& token) { return rooms.vouches(user, token); },
                           [&](const std::string& user, const std::string& channel) { return rooms.admits(user, channel); }};
    // Leaving a room, or being removed from it, ends its chat too.
    rooms.onLeftRoom([&](const std::string& user, const std::string& channel, bool closed) {
        chat.leftRoom(user, channel, closed);
    });
    server.log().setSink([&](const engine::LogLine& l) { Echo(out, err, "server", l); });
    rooms.log().setSink([&](const engine::LogLine& l) { Echo(out, err, "rooms", l); });
    chat.log().setSink([&](const engine::LogLine& l) { Echo(out, err, "chat", l); });
    server.route(kRoomRoute, [&](std::shared_ptr<net::Link> link) { rooms.accept(std::move(link)); });
    server.route(kChatRoute, [&](std::shared_ptr<net::Link> link) { chat.accept(std::move(link)); });

    out << "serving rooms and chat on " << options.host << ":" << server.port() << std::endl;
    while (!stop) {
        context.waitForActivity(kIdleWait);
        server.poll();
        // Each link hands out a bounded share per pump and nothing once `stop` is
        // set, so a stop waits for no backlog.
        rooms.pump();
        if (stop) break;
        chat.pump();
    }

    server.stop();
    out << "stopping: every connection is told" << std::endl;
    rooms.closeAll(kShutdownCause);
    chat.closeAll();
    const auto until = std::chrono::steady_clock::now() + kFlushWait;
    while (server.connections() > 0 && std::chrono::steady_clock::now() < until) {
        context.waitForActivity(kIdleWait);
        server.poll();
    }
    server.poll();
    out << "stopped" << std::endl;
    return 0;
}

}  // namespace app
