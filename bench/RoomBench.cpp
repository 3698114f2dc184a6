// A room on the in-process service: a late joiner's replay of the room's
// history, and one phone's frame in the full room the runner leaves: ten phones,
// ten cars and ten characters, standing together where they arrived or spread out.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "RoomRun.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"
#include "net/RoomService.h"
#include "platform/MemoryKeyValueStore.h"
#include "scenes/CarroTemplate.h"
#include "scenes/Catalogo.h"
#include "scenes/Dispositivo.h"

#include "SalaBench.h"

namespace {

// Every allocation of this program is counted, so that a benchmark can show how many
// a stretch of work makes.
std::uint64_t allocations = 0;

void* Allocate(std::size_t size, std::size_t alignment) {
    ++allocations;
    if (size == 0) size = 1;
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t alignment) { return Allocate(size, std::size_t(alignment)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using bench::catalogo;
using bench::Phone;

struct Room : bench::SalaBench {
    Phone& join() {
        Phone& p = connect();
        if (phones.size() == 1)
            p.client->createRoom("bench", {10, true, true, {}, {}});
        else
            p.client->joinRoom("bench");
        frames(2);
        return p;
    }
    game::Carro& car(Phone& p, std::size_t model) {
        engine::World::Scope scope(p.world);
        const auto& m = catalogo().carros[model % catalogo().carros.size()];
        return *p.client->instantiate(scenes::CaminhoTemplate(m), {float(model) * 10, 0, 0}, {})
                    ->getComponent<game::Carro>();
    }
};

void BM_LateJoinReplay(benchmark::State& state) {
    const auto history = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        Room room;
        Phone& owner = room.join();
        game::Carro& car = room.car(owner, 0);
        room.frames(2);
        {
            engine::World::Scope scope(owner.world);
            for (std::int64_t i = 0; i < history; ++i)
                car.netView->rpc("NumBandeiraNetwork", net::RpcTarget::AllBuffered, std::int32_t(i % 7));
        }
        room.frames(1);
        state.ResumeTiming();
        Phone& late = room.join();
        benchmark::DoNotOptimize(late.client->findView(car.netView->viewId()));
    }
    state.counters["calls"] = double(history);
}
BENCHMARK(BM_LateJoinReplay)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr int kFullRoom = 10;
constexpr float kApart = 15;  // metres between two players' things when spread out
constexpr int kSettleFrames = 600;

// The time this thread has run: the machine is shared, and time spent waiting for a core
// is not the frame's.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// On every phone, each player's car and character go to a place of their own.
void SpreadOut(const std::vector<engine::World*>& phones) {
    for (engine::World* phone : phones) {
        engine::World::Scope scope(*phone);
        for (net::NetworkView* view : phone->scenes().findObjectsOfType<net::NetworkView>()) {
            const float x = float(view->ownerActor()) * kApart;
            engine::GameObject& object = view->gameObject();
            if (object.getComponent<game::Carro>())
                object.transform().setPosition({x, 0, 0});
            else if (object.getComponent<game::PersonagemController>())
                object.transform().setPosition({x, 0, kApart});
        }
    }
}

// The default run with ten phones and no driving leaves the cars and characters standing
// together where they arrived. Each iteration is a frame of the whole room; the time taken
// is the processor time of the mean phone's frame, the services' work left out.
void BM_PhoneFrameInAFullRoom(benchmark::State& state) {
    const bool spread = state.range(0) != 0;
    const auto data = std::filesystem::temp_directory_path() / ("garagem-bench-full-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    app::RoomRunOptions options;
    options.contentDir = GARAGEM_CONTENT_DIR;
    options.dataDir = data;
    options.phones = kFullRoom;
    options.seconds = 0;
    options.quiet = true;
    std::size_t cars = 0, characters = 0, colliders = 0, contacts = 0;
    std::uint64_t frameAllocations = 0, frames = 0;
    options.afterCheck = [&](const std::vector<engine::World*>& phones, const std::function<void()>& serve) {
        if (spread) SpreadOut(phones);
        // Ten seconds: the timers the run set off (parts and sounds switched on a few seconds
        // after a car appears) have all fired by then.
        for (int f = 0; f < kSettleFrames; ++f) {
            for (engine::World* phone : phones) phone->tick();
            serve();
        }
        for (auto _ : state) {
            const std::uint64_t before = allocations;
            const double start = ThreadSeconds();
            for (engine::World* phone : phones) phone->tick();
            state.SetIterationTime((ThreadSeconds() - start) / double(phones.size()));
            frameAllocations += allocations - before;
            frames += phones.size();
            serve();
        }
        cars = phones.front()->scenes().findObjectsOfType<game::Carro>().size();
        characters = phones.front()->scenes().findObjectsOfType<game::PersonagemController>().size();
        colliders = phones.front()->triggers().colliderCount();
        contacts = phones.front()->triggers().contactCount();
    };
    std::ostringstream out, err;
    if (app::RunRoom(options, out, err) != 0) state.SkipWithError(err.str().c_str());
    std::filesystem::remove_all(data);
    state.counters["cars"] = double(cars);
    state.counters["characters"] = double(characters);
    state.counters["colliders"] = double(colliders);
    state.counters["contacts"] = double(contacts);
    state.counters["allocs_per_frame"] = frames ? double(frameAllocations) / double(frames) : 0;
}
BENCHMARK(BM_PhoneFrameInAFullRoom)->ArgName("spread")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
