// The room service alone on in-process links: a full house of 1,000 rooms of ten
// connections, each connection sending three remote calls a frame. The time is
// the processor time of the service's pump of one frame (the machine is shared:
// time spent waiting for a core is not the pump's); the phones' sending and
// reading are left out.

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "net/RoomService.h"

namespace {

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

constexpr std::size_t kRooms = 1000, kSize = 10, kCallsPerFrame = 3;

void Say(net::Link& link, const net::Message& m) { link.send(*net::encode(m)); }

// A paint call on a scene view, to the room's other players; each phone encodes
// its own, as a network client does.
net::Message Call() {
    return net::msg::Rpc{net::kFirstSceneView, net::RpcTarget::Others, "MudarCorCarroNetwork",
                         {engine::Vector3{0.5f, 0.25f, 1}, 0.5f, 0.75f}, net::RpcKeep::Every, ""};
}

struct FullHouse {
    net::RoomService service;
    std::vector<std::shared_ptr<net::Link>> phones;

    FullHouse() {
        service.log().setDebugEnabled(false);
        for (std::size_t r = 0; r < kRooms; ++r) {
            std::string name = "r";
            name += std::to_string(r);
            for (std::size_t i = 0; i < kSize; ++i) {
                net::Link& phone = *phones.emplace_back(service.connect());
                Say(phone, net::msg::Hello{std::to_string(phones.size()), "bench"});
                Say(phone, net::msg::JoinLobby{"bench"});
                if (i == 0)
                    Say(phone, net::msg::CreateRoom{name, static_cast<std::uint8_t>(kSize), true, true, {}, {}});
                else
                    Say(phone, net::msg::JoinRoom{name});
                service.pump();
            }
        }
        drain();
    }
    std::size_t drain() {
        std::size_t got = 0;
        for (auto& p : phones) got += p->receive().size();
        return got;
    }
};

void BM_ServicePumpThousandRooms(benchmark::State& state) {
    FullHouse house;
    const net::Message call = Call();
    std::size_t delivered = 0;
    for (auto _ : state) {
        for (auto& p : house.phones)
            for (std::size_t k = 0; k < kCallsPerFrame; ++k) Say(*p, call);
        const double start = ThreadSeconds();
        house.service.pump();
        state.SetIterationTime(ThreadSeconds() - start);
        delivered += house.drain();
    }
    const std::size_t expected = state.iterations() * kRooms * kSize * kCallsPerFrame * (kSize - 1);
    if (delivered != expected) state.SkipWithError("calls were lost");
    state.counters["deliveries_per_frame"] = static_cast<double>(kRooms * kSize * kCallsPerFrame * (kSize - 1));
}
BENCHMARK(BM_ServicePumpThousandRooms)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
