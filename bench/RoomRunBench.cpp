// The runner's whole room with 1 to 10 phones: from the menu into the room,
// customising, three simulated seconds of driving and pressing HUD buttons, a late
// joiner, and the check. Each phone sees every other, so the cost may grow with the
// square of the phones, and no faster.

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
    options.phones = static_cast<int>(state.range(0));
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
BENCHMARK(BM_RoomRun)->ArgName("phones")->Arg(1)->Arg(2)->Arg(4)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
