// A flight of 50 gem pieces to a counter at the top of a 1080 x 1920 canvas, from launch until the
// last piece is back in its pool: one whole flight per iteration (the pieces' motion, arrivals and
// returns), with and without drawing every frame offscreen. "frames" is the flight's length in frames
// of 1/60 s; the per-frame cost is the time divided by it (items_per_second counts frames).
#include <benchmark/benchmark.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "economy/currency/CurrencyIconSprites.h"
#include "economy/flow/KorvelFlowHandler.h"
#include "economy/flow/KorvelFlowInstaller.h"
#include "economy/flow/KorvelPiecePool.h"
#include "engine/app/Screen.h"
#include "engine/compose/RenderSystem.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "ui/audio/SoundService.h"

namespace {

constexpr std::uint32_t kPieces = 50;

struct Flight {
    engine::FrameLoop loop;
    engine::World world{loop};
    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    std::shared_ptr<economy::PoolableKorvelFlowPiece::Factory> factory;
    economy::KorvelFlowHandler* flow = nullptr;
    engine::Transform* target = nullptr;

    Flight() {
        // As the game runs: the haptic pulses of launches and arrivals are info lines.
        core::Log::SetConsoleThreshold(core::LogSeverity::Warning);
        engine::Screen::SetResolution(1080, 1920);
        container->Bind<ui::SoundService>().FromInstance(std::make_shared<ui::SoundService>());
        economy::EnsureKorvelPieceTemplate("GemFlowPiece");
        auto& holder = engine::GameObject::Create("KorvelPieces");
        auto pool = std::make_shared<economy::KorvelPiecePool>("GemFlowPiece", &holder.transform(), container,
                                                               economy::CurrencyIconSprites::Paint({"gem", "#3FA7E8"}));
        container->BindFactory<economy::PoolableKorvelFlowPiece::Factory>().FromMethod(
            [pool](core::DiContainer&) { return pool->Spawn(); });
        factory = container->Resolve<economy::PoolableKorvelFlowPiece::Factory>();

        auto& canvasObject = engine::GameObject::Create("GameCanvas");
        canvasObject.AddComponent<engine::Canvas>();
        canvasObject.AddComponent<engine::CanvasScaler>();
        auto& counter = engine::GameObject::Create("GemCounter", &canvasObject.transform());
        counter.AddComponent<engine::RectTransform>().setAnchoredPosition({-230, 860});
        target = &counter.transform();
        flow = &economy::KorvelFlowInstaller::MakeFlowHandler(canvasObject.transform());
        loop.RunFrame();
    }

    // One flight, run frame by frame until it has landed; gives the frames it took.
    template <typename EachFrame> std::int64_t Fly(EachFrame&& eachFrame) {
        flow->SpawnKorvelFlow(500, kPieces, engine::Vector2{0, -400}, *target, *factory, {});
        std::int64_t frames = 0;
        while (flow->PiecesInFlight() > 0 && frames < 600) {
            loop.RunFrame();
            eachFrame();
            ++frames;
        }
        return frames;
    }
};

void BM_KorvelFlight50Update(benchmark::State& state) {
    Flight flight;
    std::int64_t frames = 0;
    for (auto _ : state)
        frames += flight.Fly([] {});
    state.SetItemsProcessed(frames);
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KorvelFlight50Update)->Unit(benchmark::kMillisecond);

void BM_KorvelFlight50UpdateAndRender(benchmark::State& state) {
    Flight flight;
    engine::RenderSystem render(flight.loop, engine::CreateRenderBackend(engine::RenderBackendKind::Offscreen));
    render.RenderFrame();
    std::int64_t frames = 0;
    for (auto _ : state)
        frames += flight.Fly([&render] { render.RenderFrame(); });
    state.SetItemsProcessed(frames);
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KorvelFlight50UpdateAndRender)->Unit(benchmark::kMillisecond);

} // namespace
