// The offscreen screen keeps its pixels between frames and redraws only the rectangle where a frame
// differs from the last. Whatever it skips, the screen must read exactly as drawing each frame whole
// does: random frames of copies (one to one, stretched, shrunk through SDL), triangles, clips, tints
// and half-transparent texels, textures whose pixels change, a render target and a second clear.
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/OffscreenRenderBackend.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::PixelRect;
using engine::RenderVertex;
using engine::TextureView;

constexpr int kWidth = 160, kHeight = 120;

// A picture of a shape on a clear surround with a soft edge, in a colour that can change.
struct Picture {
    int width = 0, height = 0;
    std::vector<Color32> pixels;
    TextureView view;

    Picture(std::uint64_t id, int w, int h, Color32 colour) : width(w), height(h) {
        view.id = id;
        view.width = w;
        view.height = h;
        Paint(colour);
    }
    void Paint(Color32 colour) {
        pixels.assign(static_cast<std::size_t>(width) * height, Color32{0, 0, 0, 0});
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
                Color32 c = colour;
                if (edge == 0) c = Color32{0, 0, 0, 0};
                if (edge == 1) c.a = static_cast<std::uint8_t>(colour.a / 2);
                if ((x + y) % 7 == 0 && edge > 1) c = Color32{30, 30, 30, 255};
                pixels[static_cast<std::size_t>(y) * width + x] = c;
            }
        view.pixels = pixels.data();
        ++view.version;
    }
};

// One thing on the screen.
struct Item {
    enum Kind { Quad, Triangle, Target } kind = Quad;
    int picture = 0;
    float x = 0, y = 0, w = 10, h = 10; // pixels, y up
    Color32 tint{255, 255, 255, 255};
    std::optional<PixelRect> clip;
    bool overlay = false; // drawn in the second screen pass
};

class KeptFrameTest : public ::testing::Test {
protected:
    KeptFrameTest() { engine::Screen::SetResolution(kWidth, kHeight); }

    std::vector<Picture> pictures;
    std::vector<Item> items;
    Color clear = Color::FromBytes(20, 30, 50);
    std::optional<Color> overlayClear; // a second camera that clears the screen again
    static constexpr std::uint64_t kTarget = 9000;

    Item RandomItem(std::mt19937& rng) {
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        Item item;
        const int kind = pick(0, 9);
        item.kind = kind < 7 ? Item::Quad : kind < 9 ? Item::Triangle : Item::Target;
        item.picture = pick(0, static_cast<int>(pictures.size()) - 1);
        const Picture& p = pictures[static_cast<std::size_t>(item.picture)];
        // One to one, stretched, or shrunk (by half or more it goes through SDL's halved copies).
        const int scale = pick(0, 3);
        const float factor = scale == 0 ? 1.0f : scale == 1 ? 2.5f : scale == 2 ? 0.8f : 0.3f;
        item.w = std::max(2.0f, std::round(p.width * factor));
        item.h = std::max(2.0f, std::round(p.height * factor));
        item.x = static_cast<float>(pick(-20, kWidth));
        item.y = static_cast<float>(pick(-20, kHeight));
        if (pick(0, 2) == 0)
            item.tint = Color32{static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint8_t>(pick(0, 255)),
                                static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint8_t>(pick(60, 255))};
        if (pick(0, 3) == 0) item.clip = PixelRect{pick(0, kWidth / 2), pick(0, kHeight / 2), pick(10, kWidth), pick(10, kHeight)};
        item.overlay = pick(0, 4) == 0;
        return item;
    }

    void Mutate(std::mt19937& rng) {
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const int changes = pick(0, 3);
        for (int c = 0; c < changes; ++c) {
            switch (pick(0, 7)) {
            case 0:
                items.push_back(RandomItem(rng));
                break;
            case 1:
                if (!items.empty()) items.erase(items.begin() + pick(0, static_cast<int>(items.size()) - 1));
                break;
            case 2:
            case 3: {
                if (items.empty()) break;
                Item& it = items[static_cast<std::size_t>(pick(0, static_cast<int>(items.size()) - 1))];
                it.x += static_cast<float>(pick(-6, 6));
                it.y += static_cast<float>(pick(-6, 6));
                break;
            }
            case 4:
                if (!items.empty())
                    items[static_cast<std::size_t>(pick(0, static_cast<int>(items.size()) - 1))].tint.a =
                        static_cast<std::uint8_t>(pick(0, 255));
                break;
            case 5:
                pictures[static_cast<std::size_t>(pick(0, static_cast<int>(pictures.size()) - 1))].Paint(
                    Color32{static_cast<std::uint8_t>(pick(0, 255)), 180, 90, static_cast<std::uint8_t>(pick(100, 255))});
                break;
            case 6:
                if (pick(0, 5) == 0) clear = Color::FromBytes(static_cast<std::uint8_t>(pick(0, 255)), 40, 60);
                if (pick(0, 5) == 0) overlayClear = pick(0, 1) ? std::optional<Color>(Color::FromBytes(90, 10, 10)) : std::nullopt;
                break;
            default:
                break; // nothing this time: the frame equals the last
            }
        }
    }

    // The frame as the renderer hands it over: a render target drawn first, then the screen's passes.
    void DrawFrame(engine::IRenderBackend& backend, bool asFrame, int frame) {
        if (asFrame) backend.BeginFrame();
        if (!backend.HasRenderTarget(kTarget)) backend.CreateRenderTarget(kTarget, 24, 24);
        backend.BeginPass(kTarget, Color::FromBytes(static_cast<std::uint8_t>(frame * 40 % 256), 100, 200));
        DrawQuad(backend, pictures[0].view, 4, 4, 16, 16, Color32{255, 255, 255, 255});
        backend.EndPass();
        for (int pass = 0; pass < 2; ++pass) {
            backend.BeginPass(0, pass == 0 ? std::optional<Color>(clear) : overlayClear);
            for (const Item& it : items) {
                if (it.overlay != (pass == 1)) continue;
                backend.SetClip(it.clip);
                if (it.kind == Item::Triangle) {
                    const RenderVertex v[3] = {{it.x, it.y, it.tint.r, it.tint.g, it.tint.b, it.tint.a, 0, 0},
                                               {it.x + it.w, it.y, 255, 0, 0, it.tint.a, 0, 0},
                                               {it.x, it.y + it.h, 0, 0, 255, 255, 0, 0}};
                    const int idx[3] = {0, 1, 2};
                    backend.Draw(nullptr, v, idx);
                } else if (it.kind == Item::Target) {
                    TextureView target;
                    target.id = kTarget;
                    target.width = target.height = 24;
                    target.renderTarget = true;
                    DrawQuad(backend, target, it.x, it.y, it.w, it.h, it.tint);
                } else {
                    DrawQuad(backend, pictures[static_cast<std::size_t>(it.picture)].view, it.x, it.y, it.w, it.h, it.tint);
                }
            }
            backend.SetClip(std::nullopt);
            backend.EndPass();
        }
        if (asFrame) backend.EndFrame();
    }

    static void DrawQuad(engine::IRenderBackend& backend, const TextureView& view, float x, float y, float w, float h,
                         Color32 tint) {
        const RenderVertex v[4] = {{x, y, tint.r, tint.g, tint.b, tint.a, 0, 0},
                                   {x, y + h, tint.r, tint.g, tint.b, tint.a, 0, 1},
                                   {x + w, y + h, tint.r, tint.g, tint.b, tint.a, 1, 1},
                                   {x + w, y, tint.r, tint.g, tint.b, tint.a, 1, 0}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        backend.Draw(&view, v, idx);
    }
};

TEST_F(KeptFrameTest, RandomFramesDrawnWhereTheyChangedReadAsFramesDrawnWhole) {
    for (int p = 0; p < 4; ++p)
        pictures.emplace_back(100 + p, 8 + 6 * p, 6 + 5 * p, Color32{static_cast<std::uint8_t>(60 * p), 150, 200, 255});
    engine::OffscreenRenderBackend kept, whole;
    int partial = 0, untouched = 0;
    for (int seed = 0; seed < 6; ++seed) {
        std::mt19937 rng(static_cast<unsigned>(seed));
        items.clear();
        for (int i = 0; i < 14; ++i)
            items.push_back(RandomItem(rng));
        for (int frame = 0; frame < 40; ++frame) {
            Mutate(rng);
            DrawFrame(kept, true, frame);
            DrawFrame(whole, false, frame);
            const auto a = kept.ReadPixels(0), b = whole.ReadPixels(0);
            ASSERT_TRUE(a && b);
            ASSERT_EQ(a->pixels.size(), b->pixels.size());
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    ASSERT_EQ(std::memcmp(&a->pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4],
                                          &b->pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4], 4),
                              0)
                        << "pixel " << x << "," << y << " of frame " << frame << " (seed " << seed << ")";
            const engine::softblit::Rect d = kept.lastDamage();
            if (d.w * d.h == 0) ++untouched;
            else if (d.w * d.h < kWidth * kHeight) ++partial;
        }
    }
    // The frames really were drawn in part, or not at all, rather than whole every time.
    EXPECT_GT(partial, 40);
    EXPECT_GT(untouched, 5);
}

TEST_F(KeptFrameTest, WholeScreenIsRedrawnAfterAResizeAnInvalidationOrADrawOutsideAFrame) {
    pictures.emplace_back(100, 12, 10, Color32{200, 100, 50, 255});
    items.push_back({Item::Quad, 0, 10, 10, 12, 10, {255, 255, 255, 255}, std::nullopt});
    engine::OffscreenRenderBackend backend;
    auto damage = [&] {
        const engine::softblit::Rect d = backend.lastDamage();
        return std::vector<int>{d.x, d.y, d.w, d.h};
    };
    DrawFrame(backend, true, 0);
    EXPECT_EQ(damage(), (std::vector<int>{0, 0, kWidth, kHeight})); // the first frame
    DrawFrame(backend, true, 0);
    EXPECT_EQ(damage(), (std::vector<int>{0, 0, 0, 0})); // the same again
    items[0].x += 20;
    DrawFrame(backend, true, 0);
    EXPECT_EQ(damage(), (std::vector<int>{10, 100, 32, 10})); // where it was and where it is
    backend.InvalidateScreen();
    DrawFrame(backend, true, 0);
    EXPECT_EQ(damage(), (std::vector<int>{0, 0, kWidth, kHeight}));
    DrawFrame(backend, false, 0); // drawn as it came: the kept frame no longer shows
    DrawFrame(backend, true, 0);
    EXPECT_EQ(damage(), (std::vector<int>{0, 0, kWidth, kHeight}));
    clear = Color::FromBytes(1, 2, 3);
    DrawFrame(backend, true, 0);
    EXPECT_EQ(damage(), (std::vector<int>{0, 0, kWidth, kHeight}));
    engine::Screen::SetResolution(kWidth + 10, kHeight);
    DrawFrame(backend, true, 0);
    EXPECT_EQ(damage(), (std::vector<int>{0, 0, kWidth + 10, kHeight}));
}

// A frame read before it ends is drawn at once and the rest of it over that; a frame left unfinished
// is dropped. Either way the screen then reads as drawing whole, and the next frame is drawn whole.
TEST_F(KeptFrameTest, AFrameReadBeforeItEndsOrLeftUnfinishedStillReadsAsDrawnWhole) {
    pictures.emplace_back(100, 12, 10, Color32{200, 100, 50, 255});
    pictures.emplace_back(101, 20, 16, Color32{40, 180, 220, 200});
    items.push_back({Item::Quad, 0, 10, 10, 12, 10, {255, 255, 255, 255}, std::nullopt});
    items.push_back({Item::Quad, 1, 30, 50, 50, 40, {255, 255, 255, 180}, PixelRect{0, 0, 70, 80}, true});
    items.push_back({Item::Triangle, 0, 60, 20, 40, 30, {255, 255, 255, 255}, std::nullopt});
    auto same = [](const engine::RgbaImage& a, const engine::RgbaImage& b) { return a.pixels == b.pixels; };
    for (int cut : {0, 1}) {
        engine::OffscreenRenderBackend kept, whole;
        DrawFrame(kept, true, 0);
        items[0].x += 7;
        // This frame stops halfway: after its first screen pass it is read, or left without an end.
        kept.BeginFrame();
        kept.BeginPass(0, clear);
        DrawQuad(kept, pictures[0].view, items[0].x, items[0].y, items[0].w, items[0].h, items[0].tint);
        kept.EndPass();
        if (cut == 0) {
            ASSERT_TRUE(kept.ReadPixels(0));
            kept.BeginPass(0, std::nullopt);
            DrawQuad(kept, pictures[1].view, 30, 50, 50, 40, Color32{255, 255, 255, 180});
            kept.EndPass();
            kept.EndFrame();
            whole.BeginPass(0, clear);
            DrawQuad(whole, pictures[0].view, items[0].x, items[0].y, items[0].w, items[0].h, items[0].tint);
            DrawQuad(whole, pictures[1].view, 30, 50, 50, 40, Color32{255, 255, 255, 180});
            whole.EndPass();
            EXPECT_TRUE(same(*kept.ReadPixels(0), *whole.ReadPixels(0))) << "read halfway";
        }
        items[2].y += 5;
        DrawFrame(kept, true, 1);
        DrawFrame(whole, false, 1);
        EXPECT_TRUE(same(*kept.ReadPixels(0), *whole.ReadPixels(0))) << "the frame after, cut " << cut;
        const engine::softblit::Rect d = kept.lastDamage();
        // What the screen showed was not a kept frame.
        if (cut == 0) {
            EXPECT_EQ(d.w * d.h, kWidth * kHeight);
        }
    }
}

} // namespace
