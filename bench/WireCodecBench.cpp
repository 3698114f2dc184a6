// The codec on the path every remote call takes: the phone encodes an Rpc, the
// service decodes it and encodes an RpcArrived for each member, each phone
// decodes that.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/WireCodec.h"

namespace {

// A paint change: colour, metallic, smoothness and the colour slot.
std::vector<net::NetValue> paintArgs() { return {engine::Vector3{0.8f, 0.1f, 0.1f}, 0.6f, 0.35f, std::int32_t{2}}; }

net::Message paintCall() {
    return net::msg::Rpc{1001, net::RpcTarget::AllBuffered, "MudarCorCarroNetwork", paintArgs(), net::RpcKeep::Latest, {}};
}

net::Message paintArrived() {
    return net::msg::RpcArrived{1001, 3, "MudarCorCarroNetwork", paintArgs(), net::RpcKeep::Latest, {}};
}

void encodeRate(benchmark::State& state, const net::Message& message) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto encoded = net::encode(message);
        bytes += encoded->size();
        benchmark::DoNotOptimize(encoded);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void decodeRate(benchmark::State& state, const net::Message& message) {
    const net::Bytes encoded = *net::encode(message);
    for (auto _ : state) {
        auto decoded = net::decode(encoded);
        if (!decoded.message) state.SkipWithError(decoded.error.c_str());
        benchmark::DoNotOptimize(decoded);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * encoded.size()));
}

void BM_EncodeRpc(benchmark::State& state) { encodeRate(state, paintCall()); }
void BM_DecodeRpc(benchmark::State& state) { decodeRate(state, paintCall()); }
void BM_EncodeRpcArrived(benchmark::State& state) { encodeRate(state, paintArrived()); }
void BM_DecodeRpcArrived(benchmark::State& state) { decodeRate(state, paintArrived()); }
BENCHMARK(BM_EncodeRpc);
BENCHMARK(BM_DecodeRpc);
BENCHMARK(BM_EncodeRpcArrived);
BENCHMARK(BM_DecodeRpcArrived);

}  // namespace
