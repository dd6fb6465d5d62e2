// A flight of 50 gem pieces to a counter at the top of a 1080 x 1920 canvas: one frame per iteration
// (the pieces' motion, arrivals and returns to the pool), with and without drawing it offscreen. A new
// flight of 50 starts whenever the last one has landed, so pieces are always in the air.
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
    std::int64_t flights = 0;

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

    // A new flight once the sky is empty.
    void KeepFlying() {
        if (flow->PiecesInFlight() > 0) return;
        flow->SpawnKorvelFlow(500, kPieces, engine::Vector2{0, -400}, *target, *factory, {});
        ++flights;
    }
};

void BM_KorvelFlight50Update(benchmark::State& state) {
    Flight flight;
    for (auto _ : state) {
        flight.KeepFlying();
        flight.loop.RunFrame();
    }
    state.counters["flights"] = static_cast<double>(flight.flights);
}
BENCHMARK(BM_KorvelFlight50Update)->Unit(benchmark::kMicrosecond);

void BM_KorvelFlight50UpdateAndRender(benchmark::State& state) {
    Flight flight;
    engine::RenderSystem render(flight.loop, engine::CreateRenderBackend(engine::RenderBackendKind::Offscreen));
    render.RenderFrame();
    for (auto _ : state) {
        flight.KeepFlying();
        flight.loop.RunFrame();
        render.RenderFrame();
    }
    state.counters["flights"] = static_cast<double>(flight.flights);
    state.counters["graphics"] = static_cast<double>(render.stats().graphics);
}
BENCHMARK(BM_KorvelFlight50UpdateAndRender)->Unit(benchmark::kMillisecond);

} // namespace
