// Cost of one frame of the tween engine with 1,000 tweens running (endless back-and-forth, so none
// ends during the run), with and without a callback on every step.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/loop/FrameLoop.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace {

constexpr int kTweens = 1000;

void BM_FrameWithThousandTweens(benchmark::State& state) {
    engine::FrameLoop loop;
    std::vector<engine::Vector3> values(kTweens);
    long updates = 0;
    for (int i = 0; i < kTweens; ++i) {
        auto* v = &values[i];
        auto t = engine::Tween::To([v] { return *v; }, [v](engine::Vector3 x) { *v = x; },
                                   engine::Vector3(1, 2, 3), 0.5f + i * 0.001f)
                     .SetEase(engine::Ease::InOutSine)
                     .SetLoops(-1, engine::LoopType::Yoyo);
        if (state.range(0)) t.OnUpdate([&updates] { ++updates; });
    }
    loop.RunFrame(); // every tween has started
    for (auto _ : state) {
        loop.RunFrame();
        benchmark::DoNotOptimize(values.data());
    }
    benchmark::DoNotOptimize(updates);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FrameWithThousandTweens)->Arg(0)->Arg(1);

} // namespace
