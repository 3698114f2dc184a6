// A room on the in-process service: a late joiner's replay of the room's
// history, and one phone's frame in a full room of ten cars and ten characters.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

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
#include "scenes/CatalogoPersonagens.h"
#include "scenes/Dispositivo.h"
#include "scenes/PersonagemTemplate.h"

namespace {

const scenes::Catalogo& catalogo() {
    static const scenes::Catalogo c = scenes::CarregarCatalogo(GARAGEM_CONTENT_DIR);
    return c;
}

const scenes::CatalogoPersonagens& personagens() {
    static const scenes::CatalogoPersonagens c = scenes::CarregarPersonagens(GARAGEM_CONTENT_DIR, catalogo());
    return c;
}

struct Phone {
    engine::World world;
    net::NetworkClient* client;
    explicit Phone(net::RoomService& service, const std::string& name) : world(name) {
        world.log().setDebugEnabled(false);
        scenes::PrepararDispositivo(world, catalogo(), std::make_unique<platform::MemoryKeyValueStore>());
        scenes::RegistrarTemplatesPersonagens(world.scenes(), personagens());
        client = world.service<net::NetworkClient>();
        client->connect(service.connect(), name, "Zuno1.0");
    }
};

struct Room {
    net::RoomService service;
    std::vector<std::unique_ptr<Phone>> phones;

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            for (auto& p : phones) p->world.tick();
            service.pump();
        }
    }
    Phone& join() {
        phones.push_back(std::make_unique<Phone>(service, "phone" + std::to_string(phones.size() + 1)));
        Phone& p = *phones.back();
        frames(2);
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
    void character(Phone& p, std::size_t model) {
        engine::World::Scope scope(p.world);
        const auto& m = personagens().personagens[model % personagens().personagens.size()];
        p.client->instantiate(scenes::CaminhoTemplate(m), {float(model) * 10, 0, 5}, {});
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

void BM_PhoneFrameInAFullRoom(benchmark::State& state) {
    Room room;
    for (std::size_t i = 0; i < 10; ++i) {
        Phone& p = room.join();
        room.car(p, i);
        room.character(p, i);
    }
    room.frames(120);
    Phone& one = *room.phones.front();
    for (auto _ : state) one.world.tick();
    state.counters["cars"] = double(one.world.scenes().findObjectsOfType<game::Carro>().size());
    state.counters["characters"] =
        double(one.world.scenes().findObjectsOfType<game::PersonagemController>().size());
}
BENCHMARK(BM_PhoneFrameInAFullRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
