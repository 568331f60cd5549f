// The SQLite store: 10,000 sets, then 10,000 gets of the same keys, with the
// write-ahead log the store uses and with the rollback journal it used before
// (argument 0 and 1), in one run so that the two compare on the same machine.
// Every set is committed to disk before it returns, so sets cost syncs.

#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace residue

BENCHMARK_MAIN();
