// Committed writes of the device store, the path every slider move takes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/SqliteKeyValueStore.h"

namespace {

void BM_SqliteStoreSetFloat(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / ("garagem-bench-" + std::to_string(getpid()) + ".db");
    {
        platform::SqliteKeyValueStore store(file);
        float value = 0;
        for (auto _ : state) store.setFloat("FrontSuspensionsDistance_3_0", value += 0.001f);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}
BENCHMARK(BM_SqliteStoreSetFloat);

}  // namespace
