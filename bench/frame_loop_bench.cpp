// One frame of the loop with a scene-sized load that does nothing: many idle components and many
// coroutines parked on long delays. This is the floor every real frame pays.
#include <vector>

#include <benchmark/benchmark.h>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "core/tasks/Waits.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

class IdleComponent : public engine::Component {
protected:
    void Update() override {}
};

core::Task<void> ParkedDelay(core::CancellationToken token) {
    try {
        co_await core::Tasks::Delay(1e9, token);
    } catch (const core::OperationCanceledException&) {
    }
}

void BM_RunFrame(benchmark::State& state) {
    const auto components = static_cast<int>(state.range(0));
    const auto delays = static_cast<int>(state.range(1));
    engine::FrameLoop loop;
    engine::World world(loop);
    for (int i = 0; i < components; ++i)
        engine::GameObject::Create("idle").AddComponent<IdleComponent>();
    core::CancellationTokenSource parked;
    std::vector<core::Task<void>> tasks;
    tasks.reserve(static_cast<std::size_t>(delays));
    for (int i = 0; i < delays; ++i)
        tasks.push_back(ParkedDelay(parked.Token()));
    loop.RunFrame(); // every component starts here

    for (auto _ : state)
        loop.RunFrame();

    state.counters["components"] = components;
    state.counters["delays"] = delays;
    parked.Cancel();
}

BENCHMARK(BM_RunFrame)->Args({10000, 1000})->Args({0, 0})->Unit(benchmark::kMicrosecond);

} // namespace
