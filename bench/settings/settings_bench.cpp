// Stored settings: committed writes per second (every write changes the value, so every one
// appends a WAL frame) and reads from the mirror, beside a read through SQL for scale.
// The database lives in a fresh folder under $TMPDIR (default /tmp): point TMPDIR at the disk
// the game will really use, a tmpfs measures no disk at all.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/settings/BenchFolder.h"
#include "engine/platform/Settings.h"

namespace {

using engine::Settings;

void BM_CommittedSetInt(benchmark::State& state) {
    BenchFolder folder;
    if (!Settings::Open(folder.Path())) state.SkipWithError("settings did not open on disk");
    int32_t value = 0;
    for (auto _ : state) Settings::SetInt("coins", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommittedSetInt);

void BM_CommittedSetString(benchmark::State& state) {
    BenchFolder folder;
    if (!Settings::Open(folder.Path())) state.SkipWithError("settings did not open on disk");
    std::string value(200, 'a');  // about the size of a stored JSON record
    size_t i = 0;
    for (auto _ : state) {
        value[i++ % value.size()] ^= 1;
        Settings::SetString("ownership", value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommittedSetString);

// The same write path without a file: what SQLite itself costs per transaction.
void BM_InMemorySetInt(benchmark::State& state) {
    Settings::OpenInMemory();
    int32_t value = 0;
    for (auto _ : state) Settings::SetInt("coins", ++value);
    state.SetItemsProcessed(state.iterations());
    Settings::Reset();
}
BENCHMARK(BM_InMemorySetInt);

void FillKeys(int count) {
    for (int i = 0; i < count; ++i) Settings::SetInt("key" + std::to_string(i), i);
}

void BM_MirrorGetInt(benchmark::State& state) {
    Settings::OpenInMemory();
    FillKeys(1000);
    const std::string key = "key500";
    for (auto _ : state) benchmark::DoNotOptimize(Settings::GetInt(key));
    state.SetItemsProcessed(state.iterations());
    Settings::Reset();
}
BENCHMARK(BM_MirrorGetInt);

void BM_MirrorGetString(benchmark::State& state) {
    Settings::OpenInMemory();
    Settings::SetString("name", "a short stored string");
    for (auto _ : state) benchmark::DoNotOptimize(Settings::GetString("name"));
    state.SetItemsProcessed(state.iterations());
    Settings::Reset();
}
BENCHMARK(BM_MirrorGetString);

// The baseline a mirror saves: one prepared SELECT per read on the same file.
void BM_SqlSelectInt(benchmark::State& state) {
    BenchFolder folder;
    if (!Settings::Open(folder.Path())) state.SkipWithError("settings did not open on disk");
    FillKeys(1000);
    Settings::Close();
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder.Path() + "/settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr);
    const std::string key = "key500";
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(stmt, 0));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqlSelectInt);

}  // namespace
