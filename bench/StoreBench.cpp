// The SQLite store: 10,000 sets, then 10,000 gets of the same keys, with the
// write-ahead log the store uses and with the rollback journal it used before
// (argument 0 and 1), in one run so that the two compare on the same machine.
// Every set is committed to disk before it returns, so sets cost syncs.
// Then the check a store gets when it is opened, the quick one and the full
// one side by side, on a store with every pair's entries and with 50,000
// answer events besides.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/services/SqliteStore.h"

namespace residue {
namespace {

constexpr int kOperations = 10000;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    keys.reserve(kOperations);
    for (int i = 0; i < kOperations; ++i) keys.push_back("Name:Structure:Aa" + std::to_string(i) + ":Ans");
    return keys;
}

std::filesystem::path FreshStoreFile() {
    const auto dir = std::filesystem::temp_directory_path() / "residue-store-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir / "store.sqlite";
}

SqliteStoreOptions OptionsFor(const benchmark::State& state) {
    SqliteStoreOptions options;
    options.journal = state.range(0) == 0 ? StoreJournal::WriteAhead : StoreJournal::Rollback;
    return options;
}

void BM_StoreSets(benchmark::State& state) {
    const auto keys = Keys();
    state.SetLabel(state.range(0) == 0 ? "write-ahead log" : "rollback journal");
    for (auto _ : state) {
        state.PauseTiming();
        auto opened = SqliteStore::Open(FreshStoreFile(), nullptr, OptionsFor(state));
        if (!opened.store) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        state.ResumeTiming();
        for (int i = 0; i < kOperations; ++i) {
            if (i % 2 == 0) {
                opened.store->SetString(keys[i], "1:0:1:1:0:");
            } else {
                opened.store->SetInt(keys[i], i);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
    state.counters["us_per_set"] = benchmark::Counter(static_cast<double>(state.iterations()) * kOperations,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Five runs each, so that the report gives a median.
BENCHMARK(BM_StoreSets)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_StoreGets(benchmark::State& state) {
    const auto keys = Keys();
    state.SetLabel(state.range(0) == 0 ? "write-ahead log" : "rollback journal");
    auto opened = SqliteStore::Open(FreshStoreFile(), nullptr, OptionsFor(state));
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    for (int i = 0; i < kOperations; ++i) opened.store->SetInt(keys[i], i);
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < kOperations; ++i) sum += opened.store->GetInt(keys[i], 0);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kOperations);
    state.counters["us_per_get"] = benchmark::Counter(static_cast<double>(state.iterations()) * kOperations,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StoreGets)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A store as a learner of some years has it: the history and best result of
// every pair, and `events` answer events.
std::filesystem::path LearnersStore(int events) {
    const std::filesystem::path file = FreshStoreFile();
    SqliteStore::Opened opened = SqliteStore::Open(file);
    if (!opened.store) return {};
    static constexpr const char* kTypes[] = {"Name", "Structure", "1Letter", "3Letter", "Codon", "Polarity"};
    static constexpr const char* kCodes[] = {"Ala", "Arg", "Asn", "Asp", "Cys", "Gln", "Glu", "Gly", "His", "Ile",
                                             "Leu", "Lys", "Met", "Phe", "Pro", "Ser", "Thr", "Trp", "Tyr", "Val"};
    opened.store->Update([events](KeyValueStore& store) {
        for (const char* q : kTypes)
            for (const char* a : kTypes) {
                if (std::string(q) == a) continue;
                for (const char* code : kCodes)
                    store.SetString(std::string(q) + ":" + a + ":" + code + ":Ans", "1:0:1:1:0:1:1:1:0:1:");
                store.SetString(std::string(q) + ":" + a + ":HighScore", "17:3:95");
            }
        for (int i = 0; i < events; ++i)
            store.AppendAnswerEvent({.utcMs = 1'700'000'000'000 + i * 1000LL, .questionType = kTypes[i % 6],
                                     .answerType = kTypes[(i + 1) % 6], .aminoAcid = kCodes[i % 20],
                                     .isCorrect = i % 3 != 0, .responseMs = 900 + i % 700, .options = 4});
    });
    return file;
}

void BM_StoreCheckAtOpening(benchmark::State& state) {
    const bool full = state.range(0) == 1;
    const int events = static_cast<int>(state.range(1));
    state.SetLabel(std::string(full ? "integrity_check" : "quick_check") + ", " + std::to_string(events) + " events");
    const std::filesystem::path file = LearnersStore(events);
    sqlite3* db = nullptr;
    if (file.empty() || sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("the store cannot be made");
        sqlite3_close(db);
        return;
    }
    for (auto _ : state) {
        const int code = sqlite3_exec(db, full ? "PRAGMA integrity_check" : "PRAGMA quick_check", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
    }
    sqlite3_close(db);
}
BENCHMARK(BM_StoreCheckAtOpening)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 50000})
    ->Args({1, 50000})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace residue

BENCHMARK_MAIN();
