// A 500-element canvas: one layout pass and one raycast per iteration.
#include <benchmark/benchmark.h>

#include "engine/app/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace {

// Times a forced layout rebuild and a raycast on the same kind of canvas. Each benchmark
// constructs its own, and the constructor builds the hierarchy and runs one frame before timing
// starts. The member order matters: world takes loop and events takes world, so they are built in
// that order and destroyed in reverse.
struct CanvasOf500 {
    engine::FrameLoop loop;
    engine::World world{loop};
    engine::input::EventSystem events{world};
    // The list's RectTransform, set by the constructor; the rebuild benchmark starts from it.
    engine::RectTransform* root = nullptr;

    CanvasOf500() {
        engine::Screen::SetResolution(1080, 1920);
        auto& canvasObject = engine::GameObject::Create("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        canvasObject.AddComponent<engine::CanvasScaler>();
        auto& list = engine::GameObject::Create("List", &canvasObject.transform());
        root = &list.AddComponent<engine::RectTransform>();
        root->setSizeDelta({1000, 1800});
        list.AddComponent<engine::VerticalLayoutGroup>();
        // 50 rows of 10 images each: 500 graphics under layout control.
        for (int r = 0; r < 50; ++r) {
            auto& row = engine::GameObject::Create("Row", root);
            row.AddComponent<engine::RectTransform>();
            row.AddComponent<engine::HorizontalLayoutGroup>();
            // 50 rows at 30 ask for 1500 of the list's 1800, before any spacing.
            row.AddComponent<engine::LayoutElement>().setPreferredHeight(30);
            // Nine cells and their row make ten elements, so 50 rows give 500, of which 450 carry
            // an Image.
            for (int c = 0; c < 9; ++c) {
                auto& cell = engine::GameObject::Create("Cell", &row.transform());
                cell.AddComponent<engine::RectTransform>();
                cell.AddComponent<engine::Image>();
            }
        }
        loop.RunFrame();
    }
};

void BM_LayoutRebuild500(benchmark::State& state) {
    CanvasOf500 canvas;
    for (auto _ : state) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*canvas.root);
    }
}
BENCHMARK(BM_LayoutRebuild500);

void BM_Raycast500(benchmark::State& state) {
    CanvasOf500 canvas;
    for (auto _ : state) {
        // The middle of the 1080 x 1920 screen.
        auto hits = canvas.events.RaycastAll({540, 960});
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_Raycast500);

} // namespace
