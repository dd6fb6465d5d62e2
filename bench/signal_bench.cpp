// Cost of one fire of a signal to 100 subscribers, and of a fire nobody listens to.
#include <memory>

#include <benchmark/benchmark.h>

#include "core/log/Log.h"
#include "core/signals/SignalBus.h"

namespace {

// Measures firing a signal in three setups: to 100 subscribers on one bus, to 100 subscribers
// through a child bus, and with no subscriber at all. Each benchmark declares the signal on a bus
// before it subscribes or fires. The handlers add to a local sum, which goes to DoNotOptimize so
// that their work is kept.
struct TextButtonClickSignal {
    char16_t letter = u'A';
    int column = 0;
};

void BM_FireToHundredSubscribers(benchmark::State& state) {
    core::SignalBus bus;
    bus.DeclareSignal<TextButtonClickSignal>();
    long sum = 0;
    // Declared after sum and the bus, so it is destroyed before both; the handlers hold a
    // reference to sum.
    core::Subscriptions subscribers;
    for (int i = 0; i < 100; ++i)
        subscribers +=
            bus.Subscribe<TextButtonClickSignal>([&sum](const TextButtonClickSignal& s) { sum += s.column; });
    // A column of 1 makes each fire add 100 to sum.
    TextButtonClickSignal signal{u'B', 1};
    for (auto _ : state) {
        bus.Fire(signal);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_FireToHundredSubscribers);

// A scene bus firing a signal that lives on the project bus.
void BM_FireThroughChildBus(benchmark::State& state) {
    auto project = std::make_shared<core::SignalBus>();
    project->DeclareSignal<TextButtonClickSignal>();
    // Only the parent declares the signal, while subscribing and firing both go through this
    // child.
    core::SignalBus scene(project);
    long sum = 0;
    core::Subscriptions subscribers;
    for (int i = 0; i < 100; ++i)
        subscribers += scene.Subscribe<TextButtonClickSignal>(
            [&sum](const TextButtonClickSignal& s) { sum += s.column; });
    TextButtonClickSignal signal{u'B', 1};
    for (auto _ : state) {
        scene.Fire(signal);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_FireThroughChildBus);

void BM_TryFireOptionalWithoutSubscribers(benchmark::State& state) {
    core::SignalBus bus;
    bus.DeclareSignal<TextButtonClickSignal>().OptionalSubscriber();
    TextButtonClickSignal signal{};
    for (auto _ : state)
        bus.TryFire(signal);
}
BENCHMARK(BM_TryFireOptionalWithoutSubscribers);

} // namespace
