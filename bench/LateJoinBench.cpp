// A late joiner's entry into a room of ten cars, each repainted and dirtied E times
// by its owner before; E = 0 is a fresh room whose cars show one paint and one dirt
// level. The room keeps state, so the entry should cost about the same whatever E.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"
#include "net/RoomService.h"
#include "platform/MemoryKeyValueStore.h"
#include "scenes/CarroTemplate.h"
#include "scenes/Catalogo.h"
#include "scenes/Dispositivo.h"

#include "SalaBench.h"

namespace {

constexpr int kCars = 10;
// The owners' edits go out in frames of this many, as a busy paint panel sends them.
constexpr int kEditsPerFrame = 100;

using bench::catalogo;
using bench::Phone;

struct Room : bench::SalaBench {
    std::vector<game::Carro*> cars;

    void fill() {
        for (int i = 0; i < kCars; ++i) {
            Phone& p = connect();
            if (i == 0)
                p.client->createRoom("bench", {10, true, true, {}, {}});
            else
                p.client->joinRoom("bench");
            frames(2);
            engine::World::Scope scope(p.world);
            const auto& m = catalogo().carros[static_cast<std::size_t>(i) % catalogo().carros.size()];
            cars.push_back(
                p.client->instantiate(scenes::CaminhoTemplate(m), {float(i) * 30, 0, 0}, {})->getComponent<game::Carro>());
        }
        frames(4);
    }
    // Edit e of every car: a new body colour, or a step of dirt or of cleaning.
    void edit(std::int64_t e) {
        for (std::size_t i = 0; i < cars.size(); ++i) {
            engine::World::Scope scope(phones[i]->world);
            game::Carro& car = *cars[i];
            if (e % 2 == 0) {
                const float t = static_cast<float>(e % 97) / 96.0f;
                car.carro.vectorCorCarro = {t, 1 - t, 0.5f};
                car.carro.corCarro_Glossiness = t;
                car.MudarCorCarro();
            } else if (e % 400 < 200) {
                car.SujarCarro();
            } else {
                car.LimparCarro();
            }
        }
    }
};

void BM_LateJoinAfterEdits(benchmark::State& state) {
    const std::int64_t edits = state.range(0);
    std::size_t calls = 0, bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Room room;
        room.fill();
        if (edits == 0) {
            // The same final state without the history: one paint and ten steps of dirt, one call each.
            for (std::int64_t e = 0; e < 20; e += 2) room.edit(e);
            room.edit(1);
            for (std::int64_t e = 1; e < 20; e += 2) room.edit(e);
        }
        for (std::int64_t e = 0; e < edits; ++e) {
            room.edit(e);
            if ((e + 1) % kEditsPerFrame == 0) room.frames(1);
        }
        room.frames(4);
        const net::RoomBuffer& buffer = room.service.room("bench")->buffer;
        calls = buffer.calls();
        bytes = buffer.bytes();
        Phone& late = room.connect();
        state.ResumeTiming();
        // From the join to every car shown with its calls applied.
        late.client->joinRoom("bench");
        for (int i = 0; i < 20 && late.world.scenes().findObjectsOfType<game::Carro>().size() < kCars; ++i) {
            late.world.tick();
            room.service.pump();
        }
        late.world.tick();
        benchmark::DoNotOptimize(late.client->findView(room.cars.front()->netView->viewId()));
    }
    state.counters["buffer_calls"] = double(calls);
    state.counters["buffer_bytes"] = double(bytes);
}
BENCHMARK(BM_LateJoinAfterEdits)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
