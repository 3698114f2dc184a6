// Committed writes of the device store, the path every slider move takes, beside
// the same upsert as a raw prepared SQLite statement on a file of the same shape.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/SqliteKeyValueStore.h"

namespace {

constexpr const char* kKey = "FrontSuspensionsDistance_3_0";

std::filesystem::path BenchFile(const char* name) {
    return std::filesystem::temp_directory_path() /
           ("garagem-bench-" + std::string(name) + "-" + std::to_string(getpid()) + ".db");
}

void RemoveDatabase(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

void BM_SqliteStoreSetFloat(benchmark::State& state) {
    const auto file = BenchFile("store");
    {
        platform::SqliteKeyValueStore store(file);
        float value = 0;
        for (auto _ : state) store.setFloat(kKey, value += 0.001f);
    }
    RemoveDatabase(file);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteStoreSetFloat);

// The floor under the store: one prepared upsert with the store's journal and sync
// settings, each its own committed write.
void BM_RawPreparedUpsert(benchmark::State& state) {
    const auto file = BenchFile("raw");
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    const bool ready =
        sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", nullptr, nullptr,
                     nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &upsert, nullptr) == SQLITE_OK;
    if (!ready) state.SkipWithError(db ? sqlite3_errmsg(db) : "cannot open the database");
    double value = 0;
    if (ready)
        for (auto _ : state) {
            sqlite3_bind_text(upsert, 1, kKey, -1, SQLITE_STATIC);
            sqlite3_bind_double(upsert, 2, value += 0.001);
            if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(upsert);
        }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    RemoveDatabase(file);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawPreparedUpsert);

}  // namespace
