// One frame of the level's board while a row flips: the frame loop's update (tweens, scroller) and the
// offscreen render of six rows of five cells at the 1080 x 1920 reference.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/BoardInstaller.h"
#include "board/BoardScene.h"
#include "board/BoardSignals.h"
#include "board/BoardTemplates.h"
#include "board/DefaultBoardHandler.h"
#include "board/keyboard/InputRecorder.h"
#include "core/di/DiContainer.h"
#include "core/signals/SignalBusInstaller.h"
#include "engine/app/Screen.h"
#include "engine/compose/RenderSystem.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using level::TileDefinition;
using TS = level::TileStatus;

// A flip runs 0.05 s per cell plus 0.2 s: 24 frames cover a whole row.
constexpr int kFramesPerFlip = 24;

void BM_LevelFrameWhileARowFlips(benchmark::State& state) {
    engine::Screen::SetResolution(1080, 1920);
    engine::FrameLoop loop;
    engine::World world(loop);
    engine::RenderSystem render(loop, engine::CreateRenderBackend(engine::RenderBackendKind::Offscreen));
    engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>().setIsMain(true);

    auto container = core::DiContainer::Create();
    core::SignalBusInstaller::Install(*container);
    container->Bind<board::InputRecorder>().AsSingle();
    auto bus = container->Resolve<core::SignalBus>();
    bus->DeclareSignal<board::TextButtonClickSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::DeleteButtonClickSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::EnterButtonClickSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::AnswerUpdateSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::SecondChanceButtonClickSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::CurrentRowTextChanged>().OptionalSubscriber();
    bus->DeclareSignal<board::InputRefusedSignal>().OptionalSubscriber();
    auto& root = engine::GameObject::Create("LevelScene");
    engine::Transform* holder = nullptr;
    auto scene = board::BuildBoardObjects(root, -0.89f, holder);
    board::BoardInstaller::Install(*container, scene, *holder);
    container->Initialize();
    auto handler = container->Resolve<board::DefaultBoardHandler>();
    handler->Initialize();
    // The board draws the typed row the recorder holds.
    auto recorder = container->Resolve<board::InputRecorder>();
    recorder->Initialize();
    recorder->SetInitialLetterCount(5);

    // Five answered rows and a typed sixth, so every cell shows a letter.
    std::vector<std::vector<TileDefinition>> history;
    const std::vector<TS> looks{TS::Wrong, TS::WrongPlace, TS::Correct, TS::Wrong, TS::WrongPlace};
    for (int r = 0; r < 5; ++r) {
        auto& row = history.emplace_back();
        for (int i = 0; i < 5; ++i)
            row.emplace_back(u"CRANE"[i], looks[static_cast<std::size_t>(i)], i);
    }
    handler->PrepareBoard(5, 6, &history);
    for (char16_t c : std::u16string(u"SLATE"))
        bus->Fire(board::TextButtonClickSignal{c});
    std::vector<TileDefinition> answer;
    for (int i = 0; i < 5; ++i)
        answer.emplace_back(u"SLATE"[i], looks[static_cast<std::size_t>(4 - i)], i);

    loop.RunFrame();
    render.RenderFrame(); // the first frame rasterises glyphs and uploads textures
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kFramesPerFlip == 0) bus->Fire(board::AnswerUpdateSignal{answer, false, false, 5});
        loop.RunFrame();
        render.RenderFrame();
    }
    state.counters["batches"] = static_cast<double>(render.stats().batches);
    state.counters["vertices"] = static_cast<double>(render.stats().vertices);
    recorder->Dispose();
    handler->Dispose();
    container->Dispose();
}
BENCHMARK(BM_LevelFrameWhileARowFlips)->Unit(benchmark::kMillisecond);

} // namespace
