// What a tab costs. In a full room where every car drives, the views one tab gets
// (bytes a second) and the watched phone's frame with its views made against the
// same frames without (a ratio, the goal at most 1.1); and over loopback, a slide
// sent by a tab until the view that shows it comes back (p50, p99).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "RoomRun.h"
#include "bridge/Bridge.h"
#include "bridge/ObjectIds.h"
#include "bridge/ViewEncoder.h"
#include "bridge/WebServer.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "vehicle/VehicleController.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFramesPerSecond = 60;
// Views go out at 30 a second: every other frame at 60.
constexpr int kFramesPerView = 2;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Every phone's car on the road, turning a little, with nobody at the wheel.
void DriveEveryCar(const std::vector<engine::World*>& phones) {
    // Instance() is told no phone, so the scope says whose car is meant. A phone without a car or
    // a controller is passed over and stays as it is.
    for (engine::World* phone : phones) {
        engine::World::Scope scope(*phone);
        if (game::Carro* car = game::Carro::Instance())
            if (vehicle::VehicleController* drive = car->carro.controladorVeiculo.get()) {
                drive->canControl = true;
                drive->startEngine();
                drive->throttle = 0.6f;
                drive->steer = 0.2f;
                drive->brake = 0;
            }
    }
}

void BM_ViewsToATabInAFullRoom(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / ("garagem-bench-bridge-" + std::to_string(getpid()));
    app::RoomRunOptions options;
    options.contentDir = GARAGEM_CONTENT_DIR;
    options.phones = 10;
    options.quiet = true;
    // Simulated time, not wall time: the argument 10 gives 600 frames, run as fast as they go.
    const int frames = static_cast<int>(state.range(0)) * kFramesPerSecond;
    double bytes = 0, tick = 0, encode = 0;
    for (auto _ : state) {
        // A run starts with no data left by the one before, since every iteration uses the same
        // directory.
        std::filesystem::remove_all(data);
        options.dataDir = data;
        // The hook gets the room's phones from RunRoom and adds to bytes, tick and encode, which
        // live outside the loop; so the counters below divide by the number of runs.
        options.afterCheck = [&](const std::vector<engine::World*>& phones, const std::function<void()>& serve) {
            DriveEveryCar(phones);
            engine::World& watched = *phones.front();
            bridge::ObjectIds ids;
            // One encoder serves the whole run, as one tab would. It is built on ids, so ids is
            // declared first and destroyed last.
            bridge::ViewEncoder encoder(ids);
            for (int f = 0; f < frames; ++f) {
                // Starts at 1 because phone 0 is the watched one, ticked alone between the two
                // clock readings.
                for (std::size_t i = 1; i < phones.size(); ++i) phones[i]->tick();
                const Clock::time_point start = Clock::now();
                watched.tick();
                const Clock::time_point ticked = Clock::now();
                tick += Seconds(ticked - start);
                // Frames 0, 2, 4 and so on make a view, so 600 frames give 300. The encoding is
                // timed from the end of the tick and kept apart from it, so both sides of the
                // ratio come from the same frames.
                if (f % kFramesPerView == 0) {
                    bytes += static_cast<double>(encoder.encode(watched).size());
                    encode += Seconds(Clock::now() - ticked);
                }
                // Runs once a frame, after every phone has ticked, and outside both timed spans.
                serve();
            }
        };
        std::ostringstream out, err;
        if (app::RunRoom(options, out, err) != 0) state.SkipWithError(err.str().c_str());
    }
    std::filesystem::remove_all(data);
    const double runs = static_cast<double>(state.iterations());
    state.counters["tab_bytes_per_s"] = bytes / runs / static_cast<double>(state.range(0));
    state.counters["frame_us_without_tab"] = tick / runs / frames * 1e6;
    // The encoding is spread over all frames, also those without a view: 1.2 s of ticks and 0.06 s
    // of encoding give 1.05.
    state.counters["frame_with_tab_ratio"] = (tick + encode) / tick;
}
BENCHMARK(BM_ViewsToATabInAFullRoom)->ArgName("seconds")->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

namespace asio = boost::asio;
namespace beast = boost::beast;
using nlohmann::json;

// One phone's screen with a slider, its game loop at 60 frames a second, and a tab
// on the bridge's WebSocket that moves the slider and waits for the view showing it.
void BM_SlideToScreenOverLoopback(benchmark::State& state) {
    engine::World world("phone1");
    {
        engine::World::Scope scope(world);
        engine::GameObject& canvas = world.scenes().create("Canvas");
        canvas.addComponent<engine::Image>();
        world.scenes().create("Volume", &canvas).addComponent<engine::Slider>();
        world.tick();
    }
    bridge::WebServerSettings settings;
    // Port 0 lets the system pick a free one, which the tab below reads back with server.port().
    settings.port = 0;
    settings.phones = 1;
    settings.webDir = std::filesystem::path(GARAGEM_CONTENT_DIR).parent_path() / "web";
    settings.messagesPerSecond = 1e6;
    bridge::WebServer server(settings, [](const std::string&) {});
    // A true result from start() is the failure case. Leaving here is simple because the game
    // thread does not exist yet.
    if (server.start()) {
        state.SkipWithError("the bridge does not start");
        return;
    }
    bridge::Bridge bridge({&world}, server, [](const std::string&) {});
    std::atomic<bool> stop{false};
    std::thread game([&] {
        Clock::time_point next = Clock::now();
        while (!stop) {
            // Input is taken before the tick and the view published after it, so a slide can show
            // in the view of the frame that took it.
            bridge.takeInput();
            world.tick();
            bridge.publish(Clock::now());
            // The deadline moves by a fixed 16,666 microseconds from the last deadline, not from
            // now, so the frame's own work does not stretch the period.
            next += std::chrono::microseconds(1000000 / kFramesPerSecond);
            std::this_thread::sleep_until(next);
        }
    });
    asio::io_context io;
    beast::websocket::stream<asio::ip::tcp::socket> ws(io);
    ws.next_layer().connect({asio::ip::make_address("127.0.0.1"), server.port()});
    // Without this, small slide messages could be held back by the socket's batching and add to
    // the waits.
    ws.next_layer().set_option(asio::ip::tcp::no_delay(true));
    ws.handshake("127.0.0.1", "/ws");
    auto read = [&] {
        beast::flat_buffer buffer;
        ws.read(buffer);
        return json::parse(beast::buffers_to_string(buffer.data()));
    };
    std::int64_t id = 0;
    // Zero means not found yet. Messages without an objects list count as empty and are passed
    // over until one names the slider.
    while (id == 0) {
        const json m = read();
        for (const json& o : m.value("objects", json::array()))
            if (o["name"] == "Volume") id = o["id"];
    }
    std::vector<double> waits;
    float value = 0;
    for (auto _ : state) {
        // The values go 0.25, 0.75, 0.25, so each slide is a real change. Both are exact in
        // binary, which lets the test below compare with ==.
        value = value == 0.25f ? 0.75f : 0.25f;
        const Clock::time_point sent = Clock::now();
        ws.write(asio::buffer(json({{"t", "slide"}, {"id", id}, {"value", value}}).dump()));
        for (bool shown = false; !shown;) {
            const json m = read();
            // A change may concern another object or another part of this one, so the slider key
            // is checked before it is read.
            for (const json& c : m.value("change", json::array()))
                shown = shown || (c["id"] == id && c.contains("slider") && c["slider"]["value"] == value);
        }
        waits.push_back(Seconds(Clock::now() - sent) * 1e3);
    }
    // The thread uses bridge, world and stop by reference, so it must be joined before they go out
    // of scope.
    stop = true;
    game.join();
    ws.close(beast::websocket::close_code::normal);
    server.stop();
    std::sort(waits.begin(), waits.end());
    if (waits.empty()) return;
    state.counters["p50_ms"] = waits[waits.size() / 2];
    // With 300 sorted waits p50 is index 150 and p99 is index 297, leaving two longer waits above
    // it.
    state.counters["p99_ms"] = waits[std::min(waits.size() - 1, waits.size() * 99 / 100)];
}
BENCHMARK(BM_SlideToScreenOverLoopback)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
