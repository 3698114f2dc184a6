// State streams: the bytes a driving car puts on the wire, one phone's frame in a
// full room with streaming on and off, and how far a copy strays from its owner
// over a drive with turns.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"
#include "net/RoomService.h"
#include "net/StreamPose.h"
#include "platform/MemoryKeyValueStore.h"
#include "scenes/CarroTemplate.h"
#include "scenes/Catalogo.h"
#include "scenes/CatalogoPersonagens.h"
#include "scenes/Dispositivo.h"
#include "scenes/PersonagemTemplate.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleNetSync.h"

namespace {

const scenes::Catalogo& catalogo() {
    static const scenes::Catalogo c = scenes::CarregarCatalogo(GARAGEM_CONTENT_DIR);
    return c;
}

const scenes::CatalogoPersonagens& personagens() {
    static const scenes::CatalogoPersonagens c = scenes::CarregarPersonagens(GARAGEM_CONTENT_DIR, catalogo());
    return c;
}

constexpr std::uint8_t kind(const net::Message& m) { return static_cast<std::uint8_t>(m.index()); }
const std::uint8_t kState = kind(net::msg::State{});
const std::uint8_t kStateArrived = kind(net::msg::StateArrived{});

// Counts the state bytes that cross a phone's link, each way.
class CountingLink final : public net::Link {
public:
    explicit CountingLink(std::shared_ptr<net::Link> inner) : inner_(std::move(inner)) {}
    void send(net::Bytes message) override {
        if (!message.empty() && message.front() == kState) sent += message.size();
        inner_->send(std::move(message));
    }
    std::vector<net::Bytes> receive() override {
        auto all = inner_->receive();
        for (const auto& m : all)
            if (!m.empty() && m.front() == kStateArrived) received += m.size();
        return all;
    }
    bool open() const override { return inner_->open(); }
    void close() override { inner_->close(); }

    std::size_t sent = 0, received = 0;

private:
    std::shared_ptr<net::Link> inner_;
};

struct Phone {
    engine::World world;
    net::NetworkClient* client;
    std::shared_ptr<CountingLink> link;
    game::Carro* car = nullptr;
    Phone(net::RoomService& service, const std::string& name) : world(name) {
        world.log().setDebugEnabled(false);
        scenes::PrepararDispositivo(world, catalogo(), std::make_unique<platform::MemoryKeyValueStore>());
        scenes::RegistrarTemplatesPersonagens(world.scenes(), personagens());
        client = world.service<net::NetworkClient>();
        link = std::make_shared<CountingLink>(service.connect());
        client->connect(link, name, "Zuno1.0");
    }
    vehicle::VehicleController& drive() { return *car->carro.controladorVeiculo; }
};

struct Room {
    net::RoomService service;
    std::vector<std::unique_ptr<Phone>> phones;

    explicit Room(float rate) { service.setStateRate(rate); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            for (auto& p : phones) p->world.tick();
            service.pump();
        }
    }
    // A phone in the room with a driving car and a character of its own.
    Phone& join(bool character) {
        const std::size_t n = phones.size();
        phones.push_back(std::make_unique<Phone>(service, "phone" + std::to_string(n + 1)));
        Phone& p = *phones.back();
        frames(2);
        if (n == 0)
            p.client->createRoom("bench", {10, true, true, {}, {}});
        else
            p.client->joinRoom("bench");
        frames(2);
        engine::World::Scope scope(p.world);
        const auto& model = catalogo().carros[n % catalogo().carros.size()];
        p.car = p.client->instantiate(scenes::CaminhoTemplate(model), {float(n) * 10, 0, 0}, {})
                    ->getComponent<game::Carro>();
        if (character) {
            const auto& who = personagens().personagens[n % personagens().personagens.size()];
            p.client->instantiate(scenes::CaminhoTemplate(who), {float(n) * 10, 0, 5}, {});
        }
        return p;
    }
    // Every owner at the wheel, pedal down, steering back and forth.
    void drive(double t) {
        for (std::size_t i = 0; i < phones.size(); ++i) {
            vehicle::VehicleController& d = phones[i]->drive();
            d.canControl = true;
            d.startEngine();
            d.throttle = 0.7f;
            d.steer = std::sin(static_cast<float>(t * 0.8 + double(i)));
        }
    }
};

void BM_StateBytesPerCar(benchmark::State& state) {
    const auto rate = static_cast<float>(state.range(0));
    constexpr int kSeconds = 10;
    double up = 0, down = 0;
    for (auto _ : state) {
        Room room(rate);
        Phone& owner = room.join(false);
        Phone& other = room.join(false);
        {
            // Only the owner's car streams, so the count is one car's.
            engine::World::Scope scope(other.world);
            other.car->netSyncVeiculo->setEnabled(false);
        }
        room.frames(60);
        const std::size_t sent = owner.link->sent, received = other.link->received;
        for (int f = 0; f < kSeconds * 60; ++f) {
            room.drive(f / 60.0);
            room.frames(1);
        }
        up = double(owner.link->sent - sent) / kSeconds;
        down = double(other.link->received - received) / kSeconds;
    }
    state.counters["up_bytes_per_s"] = up;
    state.counters["down_bytes_per_s_each_phone"] = down;
}
BENCHMARK(BM_StateBytesPerCar)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(1);

// Phone one's frame, on its own so that a profiler can tell it from the others'.
[[gnu::noinline]] void PhoneOneFrame(engine::World& world) { world.tick(); }

// Only phone one's frame is timed; the other nine phones and the service run
// between. With the cars parked the copies stand still and what is left is the
// streams' own work; driving, the copies move too, and meet each other's triggers.
void BM_PhoneFrameWithStreams(benchmark::State& state) {
    Room room(static_cast<float>(state.range(0)));
    const bool driving = state.range(1) != 0;
    for (int i = 0; i < 10; ++i) room.join(true);
    room.frames(120);
    Phone& one = *room.phones.front();
    double t = 0;
    for (auto _ : state) {
        if (driving) room.drive(t);
        t += 1.0 / 60;
        const auto start = std::chrono::steady_clock::now();
        PhoneOneFrame(one.world);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        for (std::size_t i = 1; i < room.phones.size(); ++i) room.phones[i]->world.tick();
        room.service.pump();
    }
    state.counters["states_per_s"] = double(state.range(0));
    state.counters["driving"] = driving;
}
BENCHMARK(BM_PhoneFrameWithStreams)
    ->ArgsProduct({{0, 15}, {0, 1}})
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The copy against where its owner was at the moment it shows, over 30 s of
// driving with turns at up to 20 m/s. With the second argument 1 the physics step
// is a frame long: at 50 steps a second in 60 frames the owner itself stands still
// for a frame now and then, and that jolt, not the stream, is most of the error.
void BM_CopyPoseError(benchmark::State& state) {
    const auto rate = static_cast<float>(state.range(0));
    const bool stepPerFrame = state.range(1) != 0;
    double mean = 0, worst = 0, worstDegrees = 0, lag = 0;
    for (auto _ : state) {
        Room room(rate);
        Phone& owner = room.join(false);
        Phone& viewer = room.join(false);
        if (stepPerFrame)
            for (auto& p : room.phones) p->world.clock().setFixedDeltaTime(p->world.clock().unscaledDeltaTime());
        room.frames(30);
        const std::int32_t id = owner.car->netView->viewId();
        auto* copy = viewer.client->findView(id)->gameObject().getComponent<game::Carro>();
        std::map<double, net::StreamPose> path;
        double total = 0;
        int samples = 0;
        for (int f = 0; f < 30 * 60; ++f) {
            vehicle::VehicleController& d = owner.drive();
            d.canControl = true;
            d.startEngine();
            d.throttle = std::abs(d.speed) < 20 ? 0.8f : 0.0f;
            d.steer = std::sin(static_cast<float>(f) / 60 * 0.9f);
            room.frames(1);
            net::StreamPose p;
            p.position = owner.car->transform().position();
            p.rotation = owner.car->transform().rotation();
            path[owner.world.clock().unscaledTime()] = p;
            if (f < 120) continue;
            // The owner between the two frames around the moment shown (stamps are whole milliseconds).
            const double shown = copy->netSyncVeiculo->shownTime(viewer.world.clock().unscaledTime());
            auto after = path.lower_bound(shown);
            if (after == path.end() || after == path.begin()) continue;
            auto before = std::prev(after);
            const auto s = static_cast<float>((shown - before->first) / (after->first - before->first));
            const engine::Vector3 was = before->second.position + (after->second.position - before->second.position) * s;
            const engine::Quaternion turned = net::slerp(before->second.rotation, after->second.rotation, s);
            const engine::Vector3 seen = copy->transform().position();
            const double error = engine::Vector3::distance(seen, was);
            total += error;
            ++samples;
            worst = std::max(worst, error);
            worstDegrees = std::max(worstDegrees, double(net::degreesBetween(copy->transform().rotation(), turned)));
            lag = std::max(lag, double(engine::Vector3::distance(seen, p.position)));
        }
        mean = samples ? total / samples : 0;
    }
    state.counters["mean_error_m"] = mean;
    state.counters["max_error_m"] = worst;
    state.counters["max_error_deg"] = worstDegrees;
    state.counters["max_behind_owner_m"] = lag;
}
BENCHMARK(BM_CopyPoseError)->ArgsProduct({{15, 30}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
