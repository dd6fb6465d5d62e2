// Saving the preference store: 1,000 keys of mixed types written atomically (temporary file, fsync, rename).
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

using bench::BenchFolder;

// Times one save of a filled preference store, and opening a store on what a save left behind.
// Both benchmarks fill through this helper; the save benchmark keeps one store for its whole run,
// while the load benchmark saves once and builds a new store per iteration. The remainder of i by
// 3 picks the type, so 1,000 keys give 334 ints, 333 floats and 333 strings.
void FillStore(engine::PreferenceStore& store, int keys) {
    for (int i = 0; i < keys; ++i) {
        const std::string key = "Korvel.LevelData." + std::to_string(i);
        switch (i % 3) {
        case 0:
            store.SetInt(key, i);
            break;
        case 1:
            store.SetFloat(key, static_cast<float>(i) / 7.0f);
            break;
        default:
            store.SetString(key, R"({"rows":[["A","B","C","D","E"]],"target":"CRANE"})");
            break;
        }
    }
}

void BM_PrefsSave1000Keys(benchmark::State& state) {
    BenchFolder folder;
    if (folder.path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::PreferenceStore store(folder.path());
    FillStore(store, 1000);
    // Raised before each save, so no save finds the value the previous one wrote.
    int counter = 0;
    for (auto _ : state) {
        // One change per save, as the game makes them.
        store.SetInt("KorvelFramework.SessionCountKey", ++counter);
        if (!store.Save()) {
            state.SkipWithError("save failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PrefsSave1000Keys)->Unit(benchmark::kMillisecond);

void BM_PrefsLoad1000Keys(benchmark::State& state) {
    BenchFolder folder;
    {
        engine::PreferenceStore store(folder.path());
        FillStore(store, 1000);
        if (!store.Save()) {
            state.SkipWithError("save failed");
            return;
        }
    }
    for (auto _ : state) {
        // Built anew each time, so nothing an earlier store held in memory carries over.
        engine::PreferenceStore store(folder.path());
        benchmark::DoNotOptimize(store.HasKey("Korvel.LevelData.0"));
    }
}
BENCHMARK(BM_PrefsLoad1000Keys)->Unit(benchmark::kMillisecond);

} // namespace
