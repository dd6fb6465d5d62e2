// What synthesizing the game's audio at start-up costs: reading the bank, rendering every effect, and
// rendering one music loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/audio/synth/SoundBank.h"
#include "engine/audio/synth/SoundSynth.h"

namespace {

// The repository's content folder, next to this file's folder.
std::filesystem::path ContentDir() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
}

void BM_SoundBankLoad(benchmark::State& state) {
    for (auto _ : state) {
        auto bank = engine::SoundBank::Load(ContentDir());
        benchmark::DoNotOptimize(bank);
    }
}
BENCHMARK(BM_SoundBankLoad)->Unit(benchmark::kMillisecond);

void BM_SoundBankBuildEffects(benchmark::State& state) {
    for (auto _ : state) {
        auto bank = engine::SoundBank::Load(ContentDir());
        for (const auto& name : bank.SoundNames())
            benchmark::DoNotOptimize(bank.Get(name));
    }
}
BENCHMARK(BM_SoundBankBuildEffects)->Unit(benchmark::kMillisecond);

void BM_SoundBankBuildEverything(benchmark::State& state) {
    std::size_t frames = 0;
    for (auto _ : state) {
        auto bank = engine::SoundBank::Load(ContentDir());
        frames = 0;
        for (const auto& name : bank.SoundNames())
            frames += static_cast<std::size_t>(bank.Get(name)->samples());
        for (const auto& name : bank.MusicNames())
            frames += static_cast<std::size_t>(bank.Get(name)->samples());
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["MB"] = static_cast<double>(frames * sizeof(float)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SoundBankBuildEverything)->Unit(benchmark::kMillisecond);

void BM_RenderMenuMusic(benchmark::State& state) {
    auto bank = engine::SoundBank::Load(ContentDir());
    const auto* recipe = bank.Recipe("Menu");
    if (!recipe) {
        state.SkipWithError("no Menu recipe");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SoundSynth::Render(*recipe, bank.sampleRate()));
}
BENCHMARK(BM_RenderMenuMusic)->Unit(benchmark::kMillisecond);

// The menu track's first play where nothing is heard (headless, --audio null) against its first play
// on a real output: the silent clip keeps the track's length and makes no samples. A fresh bank each
// time, so every clip is a first one.
void BM_MenuMusicFirstClipSilentVsRendered(benchmark::State& state) {
    double silentMs = 0, renderedMs = 0;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        auto silentBank = engine::SoundBank::Load(ContentDir());
        auto renderedBank = engine::SoundBank::Load(ContentDir());
        const auto a = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(silentBank.Silent("Menu"));
        const auto b = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(renderedBank.Get("Menu"));
        const auto c = std::chrono::steady_clock::now();
        silentMs += std::chrono::duration<double, std::milli>(b - a).count();
        renderedMs += std::chrono::duration<double, std::milli>(c - b).count();
        ++rounds;
    }
    state.counters["silent_ms"] = silentMs / static_cast<double>(rounds);
    state.counters["rendered_ms"] = renderedMs / static_cast<double>(rounds);
    state.counters["ratio"] = renderedMs > 0 ? silentMs / renderedMs : 0;
}
BENCHMARK(BM_MenuMusicFirstClipSilentVsRendered)->Unit(benchmark::kMillisecond);

} // namespace
