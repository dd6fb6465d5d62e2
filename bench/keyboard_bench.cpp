// The keyboard's colouring of one guess: five definitions matched against every letter key, each
// iteration on a fresh colouring so the keys really change.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "board/BoardSignals.h"
#include "board/keyboard/KeyboardBuilder.h"
#include "board/keyboard/KeyboardHandler.h"
#include "board/keyboard/KeyboardTile.h"
#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "engine/app/Screen.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using level::TileDefinition;
using level::TileStatus;

// The members' order matters: the world takes the loop declared above it, and destruction runs
// backwards, so the handler and container references are released before the world and the loop.
struct BuiltKeyboard {
    engine::FrameLoop loop;
    engine::World world{loop};
    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    std::shared_ptr<board::KeyboardHandler> keyboard;

    BuiltKeyboard() {
        engine::Screen::SetResolution(1080, 1920);
        auto bus = std::make_shared<core::SignalBus>();
        bus->DeclareSignal<board::KeyboardStateChangedSignal>().OptionalSubscriber();
        bus->DeclareSignal<board::AnswerUpdateSignal>().OptionalSubscriber();
        bus->DeclareSignal<board::CurrentRowTextChanged>().OptionalSubscriber();
        // The bus is bound with its signals already declared, before the handler is resolved from
        // the same container.
        container->Bind<core::SignalBus>().FromInstance(bus);
        container->Bind<board::KeyboardHandler>().AsSingle();
        auto& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& area = engine::GameObject::Create("Area", canvas);
        area.AddComponent<engine::RectTransform>().setSizeDelta({1080, 700});
        board::BuildKeyboard(area.transform(), *container);
        keyboard = container->Resolve<board::KeyboardHandler>();
        // One frame lets the new components start before the timing begins.
        loop.RunFrame();
    }
};

void BM_KeyboardColoursAGuess(benchmark::State& state) {
    BuiltKeyboard built;
    // The guess spells CRANE and mixes the three statuses: C and N wrong, R and E in the wrong
    // place, A correct. The last field is the letter's position, 0 to 4.
    const std::vector<TileDefinition> guess = {{u'C', TileStatus::Wrong, 0},
                                               {u'R', TileStatus::WrongPlace, 1},
                                               {u'A', TileStatus::Correct, 2},
                                               {u'N', TileStatus::Wrong, 3},
                                               {u'E', TileStatus::WrongPlace, 4}};
    for (auto _ : state) {
        // The reset runs with the timer paused, so the measured part is the UpdateTextTiles call.
        // Without the reset, later iterations would find the keys already coloured by the same
        // guess.
        state.PauseTiming();
        // Back to uncoloured keys, as at the start of a level.
        for (auto* key : built.keyboard->GetAllTiles())
            key->UpdateUI();
        state.ResumeTiming();
        built.keyboard->UpdateTextTiles(guess);
    }
}
BENCHMARK(BM_KeyboardColoursAGuess);

} // namespace
