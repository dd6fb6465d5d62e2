// One frame of the level while a row flips: the frame loop's update (tweens, scroller) and the offscreen
// render at the 1080 x 1920 reference. The board alone (six rows of five cells over its backdrop), and
// the whole level screen (board, target-word row and keyboard) measured against an empty frame of the
// same renderer in the same run: the level's counters give both medians and their ratio.
#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "OffscreenFrame.h"

#include "app/BoardInstaller.h"
#include "board/BoardScene.h"
#include "board/BoardSignals.h"
#include "board/BoardTemplates.h"
#include "board/DefaultBoardHandler.h"
#include "board/TargetWordDemonstrator.h"
#include "board/keyboard/InputRecorder.h"
#include "board/keyboard/KeyboardBuilder.h"
#include "board/keyboard/KeyboardHandler.h"
#include "core/di/DiContainer.h"
#include "core/signals/SignalBusInstaller.h"
#include "engine/app/Screen.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/compose/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuild.h"

namespace {

using level::TileDefinition;
using TS = level::TileStatus;

// A flip runs 0.05 s per cell plus 0.2 s: 24 frames cover a whole row.
constexpr int kFramesPerFlip = 24;

using Frame = OffscreenFrame;

// The level's objects: the board with five answered rows and a typed sixth (every cell shows a
// letter), and with `canvas` the level canvas above it (target-word row and keyboard, laid out as the
// level scene does). Each Flip() answers the typed row again, so a flip is always running.
class LevelObjects {
public:
    explicit LevelObjects(bool canvas) {
        core::SignalBusInstaller::Install(*container_);
        container_->Bind<board::InputRecorder>().AsSingle();
        bus_ = container_->Resolve<core::SignalBus>();
        bus_->DeclareSignal<board::TextButtonClickSignal>().OptionalSubscriber();
        bus_->DeclareSignal<board::DeleteButtonClickSignal>().OptionalSubscriber();
        bus_->DeclareSignal<board::EnterButtonClickSignal>().OptionalSubscriber();
        bus_->DeclareSignal<board::AnswerUpdateSignal>().OptionalSubscriber();
        bus_->DeclareSignal<board::SecondChanceButtonClickSignal>().OptionalSubscriber();
        bus_->DeclareSignal<board::KeyboardStateChangedSignal>().OptionalSubscriber();
        bus_->DeclareSignal<board::CurrentRowTextChanged>().OptionalSubscriber();
        bus_->DeclareSignal<board::InputRefusedSignal>().OptionalSubscriber();
        bus_->DeclareSignal<board::LetterCountChangeSignal>().OptionalSubscriber();
        auto& root = engine::GameObject::Create("LevelScene");
        engine::Transform* holder = nullptr;
        auto scene = board::BuildBoardObjects(root, -0.42f, holder);
        board::BoardInstaller::Install(*container_, scene, *holder);
        if (canvas) {
            container_->Bind<board::KeyboardHandler>().AsSingle();
            container_->Bind<board::TargetWordDemonstrator>().AsSingle();
        }
        container_->Initialize();
        if (canvas) BuildCanvas(root);
        handler_ = container_->Resolve<board::DefaultBoardHandler>();
        handler_->Initialize();
        if (canvas) container_->Resolve<board::KeyboardHandler>()->Initialize();
        // The board draws the typed row the recorder holds.
        recorder_ = container_->Resolve<board::InputRecorder>();
        recorder_->Initialize();
        recorder_->SetInitialLetterCount(5);

        std::vector<std::vector<TileDefinition>> history;
        const std::vector<TS> looks{TS::Wrong, TS::WrongPlace, TS::Correct, TS::Wrong, TS::WrongPlace};
        for (int r = 0; r < 5; ++r) {
            auto& row = history.emplace_back();
            for (int i = 0; i < 5; ++i)
                row.emplace_back(u"CRANE"[i], looks[static_cast<std::size_t>(i)], i);
        }
        handler_->PrepareBoard(5, 6, &history);
        for (char16_t c : std::u16string(u"SLATE"))
            bus_->Fire(board::TextButtonClickSignal{c});
        for (int i = 0; i < 5; ++i)
            answer_.emplace_back(u"SLATE"[i], looks[static_cast<std::size_t>(4 - i)], i);
    }
    ~LevelObjects() {
        if (container_->HasBinding<board::KeyboardHandler>())
            container_->Resolve<board::KeyboardHandler>()->Dispose();
        recorder_->Dispose();
        handler_->Dispose();
        container_->Dispose();
    }

    void Flip() { bus_->Fire(board::AnswerUpdateSignal{answer_, false, false, 5}); }

private:
    void BuildCanvas(engine::GameObject& root) {
        auto& canvasObject = engine::GameObject::Create("LevelCanvas", root);
        canvasObject.AddComponent<engine::Canvas>().setSortingOrder(10);
        canvasObject.AddComponent<engine::CanvasScaler>();
        auto& top = engine::MakeUiElement("TargetArea", canvasObject.transform(), {0, -120}, {0, 200});
        top.SetAnchors({0, 1}, {1, 1});
        top.setPivot({0.5f, 1});
        top.setAnchoredPosition({0, -120});
        top.setSizeDelta({0, 200});
        board::BuildTargetWordRow(top, *container_);
        auto row = container_->Resolve<board::TargetWordDemonstrator>();
        row->PrepareShowCase(5);
        row->SetLetters(u"RANGE");
        auto& bottom = engine::MakeUiElement("KeyboardArea", canvasObject.transform(), {0, 40}, {0, 640});
        bottom.SetAnchors({0, 0}, {1, 0});
        bottom.setPivot({0.5f, 0});
        bottom.setAnchoredPosition({0, 40});
        bottom.setSizeDelta({0, 640});
        board::BuildKeyboard(bottom, *container_);
    }

    std::shared_ptr<core::DiContainer> container_ = core::DiContainer::Create();
    std::shared_ptr<core::SignalBus> bus_;
    std::shared_ptr<board::DefaultBoardHandler> handler_;
    std::shared_ptr<board::InputRecorder> recorder_;
    std::vector<TileDefinition> answer_;
};

void BM_LevelFrameWhileARowFlips(benchmark::State& state) {
    Frame frame;
    LevelObjects level(false);
    frame.Run(); // the first frame rasterises glyphs and uploads textures
    int n = 0;
    for (auto _ : state) {
        if (n++ % kFramesPerFlip == 0) level.Flip();
        frame.Run();
    }
    state.counters["batches"] = static_cast<double>(frame.render.stats().batches);
    state.counters["vertices"] = static_cast<double>(frame.render.stats().vertices);
}
BENCHMARK(BM_LevelFrameWhileARowFlips)->Unit(benchmark::kMillisecond);

// The thread's own CPU time in milliseconds: on a shared machine the wall clock also counts the
// time other processes held the core.
double CpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

// The level screen's frame against an empty frame (the camera's clear and nothing else) of the same
// renderer: empty frames first, then the level built into the same world. Medians of single frames'
// CPU time, so a busy machine's stray slow frames do not decide the ratio. The offscreen renderer
// redraws only what changed, which would make an empty frame after the first cost nothing: the
// baseline is an empty frame drawn whole, the clear of the whole screen, as it was before.
void BM_LevelScreenFrameVsEmptyFrame(benchmark::State& state) {
    Frame frame;
    std::vector<double> empty, levelFrames;
    for (int i = 0; i < 10; ++i)
        frame.Run();
    for (int i = 0; i < 240; ++i) {
        frame.render.backend().InvalidateScreen();
        const double start = CpuMilliseconds();
        frame.Run();
        empty.push_back(CpuMilliseconds() - start);
    }
    LevelObjects level(true);
    frame.Run();
    int n = 0;
    for (auto _ : state) {
        const double start = CpuMilliseconds();
        if (n++ % kFramesPerFlip == 0) level.Flip();
        frame.Run();
        levelFrames.push_back(CpuMilliseconds() - start);
    }
    const double emptyMs = Median(empty), levelMs = Median(levelFrames);
    state.counters["empty_ms"] = emptyMs;
    state.counters["level_ms"] = levelMs;
    state.counters["ratio"] = emptyMs > 0 ? levelMs / emptyMs : 0;
    state.counters["batches"] = static_cast<double>(frame.render.stats().batches);
}
BENCHMARK(BM_LevelScreenFrameVsEmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
