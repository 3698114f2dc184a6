// The runner's whole room: four phones from the menu into the room, customising,
// driving and pressing HUD buttons, a late joiner, and the check. The difference
// between two lengths of play is the cost of a simulated second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "RoomRun.h"

namespace {

void BM_RoomRun(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / ("garagem-bench-room-" + std::to_string(getpid()));
    app::RoomRunOptions options;
    options.contentDir = GARAGEM_CONTENT_DIR;
    options.seconds = static_cast<double>(state.range(0));
    options.quiet = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        options.dataDir = data;
        std::ostringstream out, err;
        state.ResumeTiming();
        if (app::RunRoom(options, out, err) != 0) state.SkipWithError(err.str().c_str());
    }
    std::filesystem::remove_all(data);
    state.counters["simulated_s"] = options.seconds;
}
BENCHMARK(BM_RoomRun)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
