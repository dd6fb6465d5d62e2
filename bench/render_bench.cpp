// A 500-element canvas at the 1080 x 1920 reference: drawn offscreen each frame (the software
// renderer a headless run and the reference pictures use), and its text laid out again.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/app/Screen.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/compose/RenderSystem.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeGraphic.h"

namespace {

using engine::Color;
using engine::GameObject;

// 500 elements: 125 cards, each a sliced rounded image with a label, a shape and an icon.
struct Showcase {
    // Non-owning pointers to the 125 labels in card order, so the layout benchmark can change
    // their texts without searching the scene.
    std::vector<engine::Text*> labels;

    // Create is given no world here, so both benchmarks set the resolution and construct a
    // FrameLoop and a World before a Showcase. Each card adds four graphics (its own image, label,
    // badge and icon), and 125 x 4 = 500.
    Showcase() {
        auto& canvasObject = GameObject::Create("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        canvasObject.AddComponent<engine::CanvasScaler>();
        // Both sprites are made once and shared by all the cards.
        auto card = engine::ShapeSprites::RoundedRect(96, 96, 32);
        auto icon = engine::ShapeSprites::Circle(64);
        for (int i = 0; i < 125; ++i) {
            // Five columns 200 apart and 25 rows 72 apart: i % 5 is the column, the integer
            // quotient i / 5 the row. Card 7 is column 2, row 1, so x = -400 + 400 = 0 and y = 860
            // - 72 = 788. At 190 x 64 the cards keep gaps of 10 and 8.
            const float x = -400 + (i % 5) * 200.0f, y = 860 - (i / 5) * 72.0f;
            auto& cardObject = GameObject::Create("Card", &canvasObject.transform());
            auto& rt = cardObject.AddComponent<engine::RectTransform>();
            rt.setSizeDelta({190, 64});
            rt.setAnchoredPosition({x, y});
            auto& image = cardObject.AddComponent<engine::Image>();
            image.setSprite(card);
            image.setType(engine::Image::Type::Sliced);
            // With i at most 124, red runs from 60 to 184, which stays within a byte and gives
            // each card its own colour.
            image.setColor(Color::FromBytes(60 + i % 150, 130, 230));

            // Captures by reference, so a call parents the new object to the card of the current
            // pass.
            auto child = [&](const char* name, engine::Vector2 pos, engine::Vector2 size) -> GameObject& {
                auto& go = GameObject::Create(name, &cardObject.transform());
                auto& crt = go.AddComponent<engine::RectTransform>();
                crt.setSizeDelta(size);
                crt.setAnchoredPosition(pos);
                return go;
            };
            auto& label = child("Label", {20, 0}, {130, 56}).AddComponent<engine::Text>();
            // Odd cards carry a bold tag and even ones letters outside ASCII, so the labels cover
            // both kinds of text.
            label.setText(i % 2 ? "Niveau <b>" + std::to_string(i) + "</b>" : "Größe " + std::to_string(i));
            label.setFontSize(28);
            label.setAlignment(engine::TextAlignment::Center);
            labels.push_back(&label);
            auto& shape = child("Badge", {-70, 0}, {40, 40}).AddComponent<engine::ShapeGraphic>();
            shape.setKind(engine::ShapeGraphic::Kind::Ellipse);
            shape.setOutlineThickness(6);
            auto& dot = child("Icon", {-70, 0}, {24, 24}).AddComponent<engine::Image>();
            dot.setSprite(icon);
        }
    }
};

void BM_RenderCanvas500Offscreen(benchmark::State& state) {
    engine::Screen::SetResolution(1080, 1920);
    engine::FrameLoop loop;
    engine::World world(loop);
    engine::RenderSystem render(loop, engine::CreateRenderBackend(engine::RenderBackendKind::Offscreen));
    Showcase showcase;
    loop.RunFrame();
    render.RenderFrame(); // first frame rasterises glyphs and uploads textures
    // Only RenderFrame is timed; the loop frame ran once beforehand, so scene updates are not in
    // the figure.
    for (auto _ : state)
        render.RenderFrame();
    state.counters["graphics"] = static_cast<double>(render.stats().graphics);
    state.counters["batches"] = static_cast<double>(render.stats().batches);
    state.counters["vertices"] = static_cast<double>(render.stats().vertices);
}
BENCHMARK(BM_RenderCanvas500Offscreen)->Unit(benchmark::kMillisecond);

void BM_TextLayoutCanvas500(benchmark::State& state) {
    engine::Screen::SetResolution(1080, 1920);
    engine::FrameLoop loop;
    engine::World world(loop);
    Showcase showcase;
    loop.RunFrame();
    int round = 0;
    for (auto _ : state) {
        // Raised before use, so the first iteration is odd: label 0 gets "Größe 0", then "Niveau
        // <b>0</b>" in the second. The two forms alternate, so each label's text changes from one
        // iteration to the next.
        ++round;
        // New texts every time, so each label parses and lays out again, and its measures are read.
        for (std::size_t i = 0; i < showcase.labels.size(); ++i) {
            engine::Text& label = *showcase.labels[i];
            label.setText((round % 2 ? "Größe " : "Niveau <b>") + std::to_string(i) +
                          (round % 2 ? "" : "</b>"));
            label.ForceMeshUpdate();
            benchmark::DoNotOptimize(label.preferredWidth());
        }
    }
    // An item is one label, 125 per iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(showcase.labels.size()));
}
BENCHMARK(BM_TextLayoutCanvas500)->Unit(benchmark::kMicrosecond);

} // namespace
