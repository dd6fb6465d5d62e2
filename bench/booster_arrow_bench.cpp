// A frame of the level screen (target-word row and keyboard at the 1080 x 1920 reference, offscreen)
// while the arrow booster's three arrows fly to their keys, against a frame of the same screen with
// nothing flying, in the same run (medians of single frames' CPU time, and their ratio).
#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "OffscreenFrame.h"

#include "board/BoardSignals.h"
#include "board/TargetWordDemonstrator.h"
#include "board/keyboard/KeyboardBuilder.h"
#include "board/keyboard/KeyboardHandler.h"
#include "boosters/BoosterAnimators.h"
#include "boosters/BoosterWallet.h"
#include "boosters/HintDelivery.h"
#include "core/di/DiContainer.h"
#include "core/signals/SignalBusInstaller.h"
#include "engine/app/Screen.h"
#include "engine/compose/RenderSystem.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuild.h"
#include "level/LevelService.h"
#include "ui/audio/SoundService.h"

namespace {

using Frame = OffscreenFrame;

// The level canvas with its target row and keyboard, and the arrow animator over it.
class ArrowScreen {
public:
    // Bindings and signal declarations come first and the container is initialised before an
    // object exists, because the builders and the Inject call further down are handed this
    // container. The objects then go under one canvas root, so the destructor can remove the
    // screen through that root.
    ArrowScreen() {
        core::SignalBusInstaller::Install(*container_);
        auto bus = container_->Resolve<core::SignalBus>();
        bus->DeclareSignal<board::AnswerUpdateSignal>().OptionalSubscriber();
        bus->DeclareSignal<board::KeyboardStateChangedSignal>().OptionalSubscriber();
        bus->DeclareSignal<board::LetterDisclosed>().OptionalSubscriber();
        bus->DeclareSignal<board::TWDCompletedSignal>().OptionalSubscriber();
        bus->DeclareSignal<board::HintButtonClickSignal>().OptionalSubscriber();
        bus->DeclareSignal<board::BoosterCompletedSignal>().OptionalSubscriber();
        container_->Bind<board::KeyboardHandler>().AsSingle();
        container_->Bind<board::TargetWordDemonstrator>().AsSingle();
        container_->Bind<boosters::HintFlowHandler>().AsSingle();
        container_->Bind<boosters::HintButtonHandler>().AsSingle();
        container_->Initialize();

        root_ = &engine::GameObject::Create("LevelCanvas");
        root_->AddComponent<engine::Canvas>().setSortingOrder(10);
        root_->AddComponent<engine::CanvasScaler>();
        auto& top = engine::MakeUiElement("TargetArea", root_->transform(), {0, -120}, {0, 200});
        // The anchors stretch the area along the parent's top edge, and the pivot sits on its own
        // top edge. Position -120 therefore puts its top 120 units below the parent's, and size
        // {0, 200} means the parent's full width and 200 high, so it covers 120 to 320 units from
        // the top.
        top.SetAnchors({0, 1}, {1, 1});
        top.setPivot({0.5f, 1});
        top.setAnchoredPosition({0, -120});
        top.setSizeDelta({0, 200});
        board::BuildTargetWordRow(top, *container_);
        auto row = container_->Resolve<board::TargetWordDemonstrator>();
        row->PrepareShowCase(5);
        row->SetLetters(u"RANGE");
        auto& bottom = engine::MakeUiElement("KeyboardArea", root_->transform(), {0, 40}, {0, 640});
        // The mirror of the target area: anchored and pivoted on the bottom edge, it covers 40 to
        // 680 units above it at full width.
        bottom.SetAnchors({0, 0}, {1, 0});
        bottom.setPivot({0.5f, 0});
        bottom.setAnchoredPosition({0, 40});
        bottom.setSizeDelta({0, 640});
        board::BuildKeyboard(bottom, *container_);
        container_->Resolve<boosters::HintFlowHandler>()->SetCanvas(*root_);
        container_->Resolve<boosters::HintButtonHandler>()->Initialize();

        auto& animatorRect = engine::StretchToParent(engine::MakeUiElement("ArrowAnimator", root_->transform(), {0, 0}, {0, 0}));
        animator_ = &animatorRect.gameObject().AddComponent<boosters::ArrowAnimator>();
        // AddComponent creates the animator outside the container, so its dependencies are handed
        // over here, before the first Init.
        container_->Inject(*animator_);
    }
    // The button handler is resolved and disposed while the container still works. The container
    // goes next and the scene objects last.
    ~ArrowScreen() {
        container_->Resolve<boosters::HintButtonHandler>()->Dispose();
        container_->Dispose();
        engine::Object::Destroy(*root_);
    }

    // Fires three arrows from the top right corner; false when no untried key is left to aim at.
    bool Fire() {
        auto payload = std::make_shared<board::ArrowSpecific>();
        payload->arrowButtonRect = {900, 1850, 104, 104};
        // The object is switched on before each Init, whatever state the last flight left it in.
        animator_->gameObject().SetActive(true);
        animator_->Init(payload);
        // The answer is the count in flight straight after Init, so a shot that launches nothing
        // gives false.
        return animator_->ArrowsInFlight() > 0;
    }
    bool Flying() const { return animator_->ArrowsInFlight() > 0; }

private:
    // Created before the constructor body runs, which uses it at once. The two raw pointers below
    // own nothing: the animator's object is a child of the root and goes with it.
    std::shared_ptr<core::DiContainer> container_ = core::DiContainer::Create();
    engine::GameObject* root_ = nullptr;
    boosters::ArrowAnimator* animator_ = nullptr;
};

// Counts this thread's CPU time alone, so waiting and work on other threads are left out. For
// example, 2 s and 500000000 ns give 2500.
double CpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Takes a copy because nth_element reorders its input. With an even count it returns the upper of
// the two middle values: for 120 samples, index 60, the 61st smallest. An empty list gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

void BM_LevelFrameWhileArrowsFlyVsStill(benchmark::State& state) {
    // Declared before the screen so that it is destroyed after it: the screen's destructor still
    // needs the world.
    Frame frame;
    auto screen = std::make_unique<ArrowScreen>();
    // Ten unmeasured frames keep the costs of first drawing out of the still samples.
    for (int i = 0; i < 10; ++i)
        frame.Run();
    // The still samples are taken before the first shot, on the same screen that the first arrows
    // then cross.
    std::vector<double> still, flying;
    for (int i = 0; i < 120; ++i) {
        const double start = CpuMilliseconds();
        frame.Run();
        still.push_back(CpuMilliseconds() - start);
    }
    for (auto _ : state) {
        // Flight is checked before the frame, so the frame in which the last arrow lands still
        // counts as flying. Reloading falls outside both the paused benchmark timer and the CPU
        // samples.
        if (!screen->Flying()) {
            state.PauseTiming();
            // The keys hit turn grey: a fresh screen once too few untried keys are left.
            if (!screen->Fire()) {
                // The new screen is fully built before the assignment destroys the old one, so
                // both exist for a moment. The extra frame below then takes the new screen's
                // first-frame cost out of the samples.
                screen = std::make_unique<ArrowScreen>();
                frame.Run();
                screen->Fire();
            }
            state.ResumeTiming();
        }
        const double start = CpuMilliseconds();
        frame.Run();
        flying.push_back(CpuMilliseconds() - start);
    }
    const double stillMs = Median(still), flyingMs = Median(flying);
    state.counters["still_ms"] = stillMs;
    state.counters["flying_ms"] = flyingMs;
    // A zero still median gives ratio 0 instead of a division by zero.
    state.counters["ratio"] = stillMs > 0 ? flyingMs / stillMs : 0;
}
// The fixed count gives 600 flying samples per run, however fast the machine is.
BENCHMARK(BM_LevelFrameWhileArrowsFlyVsStill)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
