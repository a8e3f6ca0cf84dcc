// Key-value writes and reads through KeyValueStore beside bare SQLite doing the same work.
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int KeyCount = 1000;
std::vector<std::string> keys;
const std::string text(64, 't');

// The baseline: one connection in the same mode and schema, with the same two statements.
struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;

    bool Open(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return false;
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER "
                     "NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        return sqlite3_prepare_v2(db,
                                  "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) ON "
                                  "CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = "
                                  "excluded.value",
                                  -1, &upsert, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v2(db, "SELECT kind, value FROM kv WHERE key = ?1", -1, &select,
                                  nullptr) == SQLITE_OK;
    }
    void Close() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
    template <class Bind>
    void Set(const std::string& key, int kind, Bind bind) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, kind);
        bind(upsert);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    }
    template <class Read>
    void Get(const std::string& key, Read read) {
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(select) == SQLITE_ROW) read(sqlite3_column_int(select, 0), select);
        sqlite3_reset(select);
    }
} raw;

void StoreSetInt(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        KeyValueStore::SetInt(keys[i % KeyCount], i);
        ++i;
    }
}

void RawSetInt(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        raw.Set(keys[i % KeyCount], 0, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, i); });
        ++i;
    }
}

void StoreGetInt(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(KeyValueStore::GetInt(keys[i++ % KeyCount]));
}

void RawGetInt(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        int32_t v = 0;
        raw.Get(keys[i++ % KeyCount], [&](int kind, sqlite3_stmt* s) {
            if (kind == 0) v = sqlite3_column_int(s, 1);
        });
        benchmark::DoNotOptimize(v);
    }
}

void StoreSetString(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) KeyValueStore::SetString(keys[i++ % KeyCount], text);
}

void RawSetString(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        raw.Set(keys[i++ % KeyCount], 2, [&](sqlite3_stmt* s) {
            sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        });
    }
}

void StoreGetString(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(KeyValueStore::GetString(keys[i++ % KeyCount]));
}

void RawGetString(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        std::string v;
        raw.Get(keys[i++ % KeyCount], [&](int kind, sqlite3_stmt* s) {
            if (kind == 2) {
                v.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                         static_cast<size_t>(sqlite3_column_bytes(s, 1)));
            }
        });
        benchmark::DoNotOptimize(v);
    }
}

// Registered in pairs; the reads run after the writes, so every key they ask for is there.
BENCHMARK(StoreSetInt);
BENCHMARK(RawSetInt);
BENCHMARK(StoreGetInt);
BENCHMARK(RawGetInt);
BENCHMARK(StoreSetString);
BENCHMARK(RawSetString);
BENCHMARK(StoreGetString);
BENCHMARK(RawGetString);

// Prints the usual table, then one line per operation with the store's time over the baseline's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* op : {"SetInt", "GetInt", "SetString", "GetString"}) {
            const auto store = times_.find(std::string("Store") + op);
            const auto base = times_.find(std::string("Raw") + op);
            if (store == times_.end() || base == times_.end() || base->second <= 0) continue;
            std::printf("ratio store/raw %-9s %.2f\n", op, store->second / base->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Log::SetLevel(LogLevel::Warning);

    std::string templ = (fs::temp_directory_path() / "store-bench-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) return 1;
    const fs::path dir = templ;
    for (int i = 0; i < KeyCount; ++i) keys.push_back("Bench_Key_" + std::to_string(i));
    if (!KeyValueStore::Open(dir / "store.db") || !raw.Open(dir / "raw.db")) {
        std::fprintf(stderr, "store_bench: cannot open the databases in %s\n", templ.c_str());
        return 1;
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    KeyValueStore::Close();
    raw.Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
