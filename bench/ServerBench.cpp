// The room service on loopback TCP: a 10-player room's relay rate against a raw
// loopback echo of the same message size, a remote call's latency from sender
// through the service to the receivers, and 1,000 rooms of 10 connections on one
// server process (memory per idle room, server CPU per forwarded message).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "net/RoomService.h"
#include "net/TcpLink.h"
#include "net/TcpServer.h"

namespace {

using namespace std::chrono_literals;

// Shared by the relay and the echo, so both have the same number of messages under way per
// iteration.
constexpr int kBatch = 100;

// A paint call on a scene view, as the game sends them: any member may call it.
const net::Bytes& CallBytes() {
    // Encoded once, on the first call, so the timed loops pay for sending and not for encoding.
    static const net::Bytes bytes = *net::encode(net::msg::Rpc{
        net::kFirstSceneView, net::RpcTarget::Others, "MudarCorCarroNetwork", {engine::Vector3{0.5f, 0.25f, 1}, 0.5f, 0.75f},
        net::RpcKeep::Every, ""});
    return bytes;
}

// What a receiver gets for it: the call with its sender.
std::size_t ArrivedBytes() {
    return net::encode(net::msg::RpcArrived{net::kFirstSceneView, 1, "MudarCorCarroNetwork",
                                            {engine::Vector3{0.5f, 0.25f, 1}, 0.5f, 0.75f},
                                            net::RpcKeep::Every, ""})
        ->size();
}

// The room service and its TCP server on a thread of their own.
struct ServerThread {
    // Declared first and so destroyed last, after the server that was made on it.
    net::TcpContext context{1};
    std::unique_ptr<net::TcpServer> server;
    net::RoomService rooms;
    std::atomic<bool> stop{false};
    std::thread loop;

    ServerThread() {
        // Port 0 lets the system pick a free port; players learn it from port().
        auto listening = net::TcpServer::listen(context, {"127.0.0.1", 0, 100000, {}});
        server = std::move(std::get<std::unique_ptr<net::TcpServer>>(listening));
        // The route and log level are set before the thread starts; from then on only the loop
        // polls the server and pumps the rooms.
        server->route("room", [this](std::shared_ptr<net::Link> link) { rooms.accept(std::move(link)); });
        rooms.log().setDebugEnabled(false);
        loop = std::thread([this] {
            while (!stop) {
                context.waitForActivity(1ms);
                // Polling before pumping lets a link accepted in this turn be pumped in the same
                // turn.
                server->poll();
                rooms.pump();
            }
        });
    }
    ~ServerThread() {
        // The loop uses the other members, so it must have ended before they are destroyed;
        // destroying a thread still joinable would also terminate the program.
        stop = true;
        loop.join();
    }
};

// Players on their own socket thread, each counting what reaches it.
struct Players {
    net::TcpContext context{1};
    std::vector<std::shared_ptr<net::TcpLink>> links;
    // Runs parallel to links and counts messages of every kind, not only calls, so setup traffic
    // has to be cleared by reset() before calls are counted.
    std::vector<std::size_t> received;

    void add(std::uint16_t port, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            links.push_back(net::TcpLink::connect(context, "127.0.0.1", port, "room"));
            received.push_back(0);
        }
    }
    void send(std::size_t i, const net::Message& m) { links[i]->send(*net::encode(m)); }
    void drain(std::size_t from = 0, std::size_t to = SIZE_MAX) {
        for (std::size_t i = from; i < std::min(to, links.size()); ++i) received[i] += links[i]->receive().size();
    }
    // Until players [from, to) have each received at least `count` since their counts were `base`.
    bool await(std::size_t from, std::size_t to, std::size_t count, std::chrono::milliseconds patience = 30s) {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (true) {
            drain(from, to);
            bool all = true;
            // The count is compared with the running total since the last reset, not with what
            // arrived during this wait. An empty range passes at once, which is how a room of one
            // gets through room().
            for (std::size_t i = from; i < to && all; ++i) all = received[i] >= count;
            if (all) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            // A short wait, as its length adds to the latency a caller measures.
            context.waitForActivity(200us);
        }
    }
    // Players [first, first + 10) greet; the first makes room `name`, the others join it.
    bool room(std::size_t first, std::size_t size, const std::string& name) {
        for (std::size_t i = first; i < first + size; ++i) send(i, net::msg::Hello{std::string("p") + std::to_string(i), "bench"});
        if (!await(first, first + size, 2)) return false;  // welcome and chat ticket
        send(first, net::msg::CreateRoom{name, static_cast<std::uint8_t>(size), true, true, {}, {}});
        // The creator's third message, after the two greetings, is awaited before anyone else asks
        // to join, so that the room exists by then.
        if (!await(first, first + 1, 3)) return false;
        for (std::size_t i = first + 1; i < first + size; ++i) send(i, net::msg::JoinRoom{name});
        return await(first + 1, first + size, 3);
    }
    void reset() {
        // Reads what has already arrived before zeroing; otherwise it would be counted as part of
        // the next measurement.
        drain();
        std::fill(received.begin(), received.end(), 0);
    }
};

// The players are declared after the server and so go first, while its loop is still running. The
// pause before reset() lets late messages from the joins arrive, so they are not taken for calls.
struct TenPlayerRoom {
    ServerThread server;
    Players players;
    TenPlayerRoom() {
        players.add(server.server->port(), 10);
        players.room(0, 10, "bench");
        std::this_thread::sleep_for(100ms);
        players.reset();
    }
};

void BM_RelayTenPlayerRoom(benchmark::State& state) {
    TenPlayerRoom room;
    Players& p = room.players;
    std::size_t sent = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) p.links[0]->send(CallBytes());
        sent += kBatch;
        // The total is never reset between iterations, so the third one waits until each of the
        // nine receivers has 300. No new batch starts before the last is fully delivered.
        if (!p.await(1, 10, sent)) state.SkipWithError("the receivers fell behind");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(sent));
    // Each call reaches the nine others: a batch of 100 makes 900 deliveries.
    state.counters["deliveries"] = benchmark::Counter(static_cast<double>(sent * 9), benchmark::Counter::kIsRate);
    state.counters["bytes"] = static_cast<double>(ArrivedBytes());
}
// Wall time, because the service works on another thread, which this thread's processor time would
// miss.
BENCHMARK(BM_RelayTenPlayerRoom)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same message size bounced straight back by a loopback peer: the ceiling.
void BM_RawLoopbackEcho(benchmark::State& state) {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    asio::ip::tcp::socket client(io);
    // Connecting before accept() works on one thread because the listening socket completes the
    // handshake from its backlog.
    client.connect(acceptor.local_endpoint());
    // Without this, small writes could be held back to be merged, and the echo would measure that
    // delay.
    client.set_option(asio::ip::tcp::no_delay(true));
    asio::ip::tcp::socket echo = acceptor.accept();
    echo.set_option(asio::ip::tcp::no_delay(true));
    std::thread bouncer([&] {
        std::array<std::uint8_t, 4096> buffer{};
        asio::error_code error;
        for (std::size_t n; (n = echo.read_some(asio::buffer(buffer), error)) > 0 && !error;)
            asio::write(echo, asio::buffer(buffer.data(), n), error);
    });
    // The payload's content is filler, as the peer sends bytes back unread; only the framed length
    // matters.
    const net::Bytes one = net::frame(net::Bytes(ArrivedBytes(), 7));
    net::Bytes batch;
    for (int i = 0; i < kBatch; ++i) batch.insert(batch.end(), one.begin(), one.end());
    // The batch serves only to size this buffer, at 100 framed messages.
    net::Bytes back(batch.size());
    std::size_t messages = 0;
    for (auto _ : state) {
        for (const auto& m : std::vector<int>(kBatch)) {
            (void)m;
            // One write per message, not one for the whole batch, so each message costs a system
            // call.
            asio::write(client, asio::buffer(one));
        }
        // Returns only once the buffer is full, however TCP has split or merged the messages on
        // the way.
        asio::read(client, asio::buffer(back));
        messages += kBatch;
    }
    // Ends the bouncer's blocking read with end of file; without it the join below would never
    // return.
    client.shutdown(asio::ip::tcp::socket::shutdown_both);
    client.close();
    bouncer.join();
    state.SetItemsProcessed(static_cast<std::int64_t>(messages));
    state.counters["bytes"] = static_cast<double>(ArrivedBytes());
}
BENCHMARK(BM_RawLoopbackEcho)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RemoteCallLatency(benchmark::State& state) {
    TenPlayerRoom room;
    Players& p = room.players;
    std::vector<double> micros;
    std::size_t sent = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        p.links[0]->send(CallBytes());
        ++sent;
        // Waits for all nine receivers, so a sample is the time to the slowest of them, not to the
        // average one.
        if (!p.await(1, 10, sent)) state.SkipWithError("a call never arrived");
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (micros.empty()) return;
    // Taken by index from the sorted samples: with 5000, the median is element 2500 and p99 is
    // element 4950.
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}
BENCHMARK(BM_RemoteCallLatency)->UseRealTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);

// --- 1,000 rooms on a server process of their own ---------------------------------

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    // The second field is the resident size in pages: 5000 pages of 4096 bytes give 20,480,000
    // bytes.
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::int64_t CpuNanos() {
    timespec t{};
    // Covers all threads of the process, so socket work done on other threads counts too.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// The child: serves until its command pipe closes; 'm' answers its resident bytes,
// 'c' its CPU time so far.
[[noreturn]] void ServeInChild(int commands, int answers, int portOut) {
    net::TcpContext context(1);
    auto listening = net::TcpServer::listen(context, {"127.0.0.1", 0, 100000, {}});
    auto& server = *std::get<std::unique_ptr<net::TcpServer>>(listening);
    net::RoomService rooms;
    rooms.log().setDebugEnabled(false);
    server.route("room", [&](std::shared_ptr<net::Link> link) { rooms.accept(std::move(link)); });
    // The port goes out first, as raw bytes on the same pipe as the later answers, so the parent
    // must read it before asking anything.
    const std::uint16_t port = server.port();
    (void)!write(portOut, &port, sizeof port);
    // Lets read() return -1 at once when no command waits, so the loop goes on serving.
    fcntl(commands, F_SETFL, O_NONBLOCK);
    while (true) {
        context.waitForActivity(1ms);
        server.poll();
        rooms.pump();
        char c = 0;
        const ssize_t n = read(commands, &c, 1);
        // End of file means the parent closed its end. _exit skips the exit handlers and buffered
        // output copied from the parent by fork.
        if (n == 0) _exit(0);
        if (n == 1) {
            const std::int64_t value = c == 'm' ? static_cast<std::int64_t>(ResidentBytes()) : CpuNanos();
            (void)!write(answers, &value, sizeof value);
        }
    }
}

void BM_ThousandRoomsOnOneServer(benchmark::State& state) {
    constexpr std::size_t kRooms = 1000, kSize = 10, kCalls = 3;
    int commands[2], answers[2];
    if (pipe(commands) != 0 || pipe(answers) != 0) return state.SkipWithError("no pipes");
    // A separate process keeps the players' memory and processor time out of the server's figures.
    // The fork comes before this benchmark's sockets and contexts are made, as only the forking
    // thread lives on in the child.
    const pid_t child = fork();
    if (child == 0) {
        // The child must drop its own copy of the write end, or it would never see end of file on
        // the command pipe.
        close(commands[1]);
        close(answers[0]);
        ServeInChild(commands[0], answers[1], answers[1]);
    }
    close(commands[0]);
    close(answers[1]);
    auto ask = [&](char c) {
        std::int64_t value = 0;
        (void)!write(commands[1], &c, 1);
        (void)!read(answers[0], &value, sizeof value);
        return value;
    };
    std::uint16_t port = 0;
    (void)!read(answers[0], &port, sizeof port);
    // The baseline, with the server listening but nobody connected.
    const std::int64_t before = ask('m');

    Players p;
    bool ready = true;
    for (std::size_t r = 0; r < kRooms && ready; ++r) {
        p.add(port, kSize);
        // Room r owns links r * 10 to r * 10 + 9, and its first link is the creator.
        ready = p.room(r * kSize, kSize, std::string("r") + std::to_string(r));
    }
    std::this_thread::sleep_for(300ms);
    p.reset();
    // Read before any call is sent, so the growth is that of idle rooms.
    const std::int64_t after = ask('m');

    std::int64_t cpu = 0;
    std::size_t forwarded = 0;
    for (auto _ : state) {
        if (!ready) {
            state.SkipWithError("the rooms did not fill");
            break;
        }
        const std::int64_t start = ask('c');
        for (std::size_t r = 0; r < kRooms; ++r)
            for (std::size_t k = 0; k < kCalls; ++k) p.links[r * kSize]->send(CallBytes());
        std::size_t receivers = 0;
        // Adds 1 for each room whose nine receivers got all three calls; room 2 checks links 21 to
        // 29. Messages for rooms not yet looked at wait on their links.
        for (std::size_t r = 0; r < kRooms; ++r) receivers += p.await(r * kSize + 1, (r + 1) * kSize, kCalls);
        if (receivers != kRooms) state.SkipWithError("calls were lost");
        cpu += ask('c') - start;
        // 1000 rooms, 3 calls and 9 receivers make 27,000 forwarded messages per iteration.
        forwarded += kRooms * kCalls * (kSize - 1);
        // Starts the counts from zero again, since each round waits for just three calls.
        p.reset();
    }
    // Closing the last write end tells the child to exit, so this must come before waitpid.
    close(commands[1]);
    int status = 0;
    waitpid(child, &status, 0);
    // Growth of 10,240,000 bytes would show as 10 KiB per room, its ten connections included.
    state.counters["KiB_per_idle_room"] = static_cast<double>(after - before) / 1024.0 / kRooms;
    if (forwarded) state.counters["server_ns_per_forwarded"] = static_cast<double>(cpu) / static_cast<double>(forwarded);
}
BENCHMARK(BM_ThousandRoomsOnOneServer)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
