// Key-value writes and reads through KeyValueStore beside bare SQLite doing the same work.
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Compares the store's cost per operation with that of hand-written SQLite calls on a second
// database in the same temporary directory. main fills the shared keys and opens both databases
// before registering the benchmarks, because the benchmark functions use those globals directly.
// Each store function has a raw twin that walks the keys in the same order. RatioReporter collects
// the times of all rounds by name and, once everything has run, turns them into one ratio per
// operation.
constexpr int KeyCount = 1000;
// Filled once in main, so that building key strings is not part of the timings.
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
        // In WAL mode this setting syncs at checkpoints instead of at every commit. It weighs
        // heavily here, since each upsert runs outside an explicit transaction and so commits on
        // its own.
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
    // The statements go first, because sqlite3_close refuses a connection that still has
    // unfinalized ones. Finalizing a null statement does nothing.
    void Close() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
    // `bind` has to fill parameter 3, the value; the key and kind are bound here.
    template <class Bind>
    void Set(const std::string& key, int kind, Bind bind) {
        // SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must stay
        // unchanged until the step is done. The keys are globals and meet that.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, kind);
        bind(upsert);
        sqlite3_step(upsert);
        // Makes the statement ready to run again. Bindings survive a reset, but each call
        // overwrites all three.
        sqlite3_reset(upsert);
    }
    // `read` is called only if the key exists, so the caller's default stands for a missing one.
    // It must copy any text it wants, as column pointers die with the reset below.
    template <class Read>
    void Get(const std::string& key, Read read) {
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(select) == SQLITE_ROW) read(sqlite3_column_int(select, 0), select);
        // Also ends the read transaction that a select stopped at its first row would otherwise
        // keep open.
        sqlite3_reset(select);
    }
} raw;

void StoreSetInt(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        // The index wraps round the 1000 keys while the value keeps growing: key 7 gets 7, then
        // 1007, so a later pass never writes the value already there.
        KeyValueStore::SetInt(keys[i % KeyCount], i);
        ++i;
    }
}

void RawSetInt(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        // Kind 0 marks an integer in this table, and RawGetInt tests for it; RawSetString uses 2
        // in the same way.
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
        // Stays 0 when the key is missing or holds another kind.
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

// The store's operations beside their baselines, store first, reads after writes (every key
// they ask for is there).
struct Pair {
    const char* op;
    void (*store)(benchmark::State&);
    void (*raw)(benchmark::State&);
};
// The order matters beyond writes before reads: SetString turns the same keys into kind 2, so
// GetInt has to come before it, and SetInt turns them back in the next round.
constexpr Pair kPairs[] = {{"SetInt", StoreSetInt, RawSetInt},
                           {"GetInt", StoreGetInt, RawGetInt},
                           {"SetString", StoreSetString, RawSetString},
                           {"GetString", StoreGetString, RawGetString}};
// Each pair runs this many times, the rounds interleaved (store, raw, store, raw...), so a
// change of the machine's load during the run weighs on both sides alike.
constexpr int kRounds = 5;

void RegisterRounds() {
    for (int round = 0; round < kRounds; ++round)
        for (const Pair& p : kPairs) {
            // The slash is what the reporter cuts at, so the five rounds of an operation end up
            // under one name.
            const std::string suffix = "/round:" + std::to_string(round);
            benchmark::RegisterBenchmark((std::string("Store") + p.op + suffix).c_str(), p.store);
            benchmark::RegisterBenchmark((std::string("Raw") + p.op + suffix).c_str(), p.raw);
        }
}

// Takes a copy because it sorts. An even count averages the middle two: {3, 1, 2, 9} gives (2 + 3)
// / 2 = 2.5. An empty list gives 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Prints the usual table, then one line per operation: the median over the rounds of the
// store's time, of the baseline's, and their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            // "StoreSetInt/round:3" is filed under "StoreSetInt". The time is per iteration, so
            // rounds with different iteration counts can be compared.
            times_[name.substr(0, name.find('/'))].push_back(r.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Pair& p : kPairs) {
            const double store = Median(times_[std::string("Store") + p.op]);
            const double base = Median(times_[std::string("Raw") + p.op]);
            // A baseline that did not run, for example because of a filter on the command line,
            // has no times and a median of 0; its line is left out, which also avoids dividing by
            // zero.
            if (base <= 0) continue;
            std::printf(
                "ratio store/raw %-9s %.2f  (medians of %d interleaved rounds: %.0f / %.0f ns)\n",
                p.op, store / base, kRounds, store, base);
        }
    }

private:
    std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Log::SetLevel(LogLevel::Warning);

    std::string templ = (fs::temp_directory_path() / "store-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so from here on templ holds the real directory name.
    if (mkdtemp(templ.data()) == nullptr) return 1;
    const fs::path dir = templ;
    for (int i = 0; i < KeyCount; ++i) keys.push_back("Bench_Key_" + std::to_string(i));
    if (!KeyValueStore::Open(dir / "store.db") || !raw.Open(dir / "raw.db")) {
        std::fprintf(stderr, "store_bench: cannot open the databases in %s\n", templ.c_str());
        return 1;
    }

    RegisterRounds();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Both databases are closed before their directory is removed. The error code overload keeps a
    // failed removal from throwing, so the benchmark still exits with 0.
    KeyValueStore::Close();
    raw.Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
