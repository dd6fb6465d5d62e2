/*
 * Paints simple shapes into textures and wraps them in sprites. Each shape with soft edges is a
 * distance formula: the distance to the edge goes through EdgeCoverage to become an alpha, and
 * Paint fills the texture with it. The sprite functions build a key from their arguments and go
 * through Shared, which returns a living sprite with that key or makes the texture and sprite
 * anew. Gradients take their own painting path, and the white square is a single sprite kept for
 * good.
 */
#include "engine/assets/ShapeSprites.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

namespace engine {

namespace {

// Signed distance from p to a rounded box centred at the origin (negative inside).
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
    // Folding by fabs leaves one corner to solve, measured from the centre of its arc. With half
    // sizes 50 and 20 and radius 10, the point (50, 0) gives qx 10, qy -10 and distance 10 + 0 -
    // 10 = 0, on the edge; the middle gives 0 - 10 - 10 = -20; the box's corner (50, 20) gives
    // about 14.1 - 10 = 4.1, outside the arc.
    const float qx = std::fabs(px) - (halfW - radius);
    const float qy = std::fabs(py) - (halfH - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Painted when first read (see Texture2D::CreatePaintedAlpha). `coverage` takes a pixel centre relative to
// the middle of the texture and must be symmetric about both axes through the middle (a function of
// |px| and |py|), as every shape here is. Pixel centres are multiples of a half, so a pixel and its
// mirror images have centres exactly opposite in sign: each coverage is worked out once, for the
// bottom-left quarter, and copied to the other three.
template <typename Coverage>
std::shared_ptr<Texture2D> Paint(int width, int height, Color color, Coverage coverage) {
    // Only the alpha changes from pixel to pixel: a byte a texel.
    const Color32 solid = Color32::From(color);
    // The colour and formula are captured by value because painting may run after this call has
    // returned.
    return Texture2D::CreatePaintedAlpha(width, height, solid, [color, coverage](std::span<std::uint8_t> alpha, int w, int h) {
        const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
        const auto at = [&](int x, int y) -> std::uint8_t& {
            return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
        };
        // Rounding up includes the middle row of an odd height: for 5 rows y runs 0 to 2, and row
        // 2 is its own mirror.
        for (int y = 0; y < (h + 1) / 2; ++y) {
            for (int x = 0; x < (w + 1) / 2; ++x) {
                const float px = static_cast<float>(x) + 0.5f - cx;
                const float py = static_cast<float>(y) + 0.5f - cy;
                const std::uint8_t pixel = Color32::Channel(color.a * coverage(px, py));
                at(x, y) = pixel;
                at(w - 1 - x, y) = pixel;
                at(x, h - 1 - y) = pixel;
                at(w - 1 - x, h - 1 - y) = pixel;
            }
        }
    });
}

float ClampRadius(float radius, int width, int height) {
    // A corner can't exceed half the shorter side: 30 on a 100 x 40 box becomes 20. The size must
    // not be negative, or clamp's bounds would be reversed.
    return std::clamp(radius, 0.0f, static_cast<float>(std::min(width, height)) / 2);
}

std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture2D> texture, float border, const char* name) {
    // Rounded up so that the border holds the whole corner: a radius of 7.5 gives 8 pixels on each
    // side.
    const float b = std::ceil(border);
    auto sprite = Sprite::Create(
        texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f}, Sprite::kDefaultPixelsPerUnit, Vector4(b, b, b, b));
    sprite->name = name;
    texture->name = name;
    return sprite;
}

std::string ColorKey(Color c) {
    // Uses the floats' exact bits, so two colours that differ too little to show in rounded
    // decimals still get separate keys.
    return fmt::format("{:x},{:x},{:x},{:x}", std::bit_cast<std::uint32_t>(c.r),
                       std::bit_cast<std::uint32_t>(c.g), std::bit_cast<std::uint32_t>(c.b),
                       std::bit_cast<std::uint32_t>(c.a));
}

// The sprite made from `key` while someone still holds it, else a new one from `make`: a keyboard's
// hundred faces are one texture, painted once and uploaded once.
template <typename Make> std::shared_ptr<Sprite> Shared(const std::string& key, Make make) {
    // These statics exist once per type of `make`, so each calling function has its own lock and
    // map.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::weak_ptr<Sprite>> sprites;
    std::lock_guard lock(mutex);
    if (auto it = sprites.find(key); it != sprites.end())
        if (auto sprite = it->second.lock()) return sprite;
    // The map holds weak references and does not keep sprites alive. Dead entries are swept on
    // each miss, which keeps the map from growing with every key ever used.
    std::erase_if(sprites, [](const auto& entry) { return entry.second.expired(); });
    // Runs under the lock, so two threads asking for the same key can't both paint it. `make` must
    // not come back to this same instance of Shared: the mutex is not recursive.
    auto sprite = make();
    sprites[key] = sprite;
    return sprite;
}

} // namespace

float ShapeSprites::EdgeCoverage(float distance) {
    // Takes the distance in pixels, positive inside. A pixel centred on the edge gets 0.5; half a
    // pixel further in gives 1, half a pixel out gives 0, so the edge fades over one pixel.
    return std::clamp(distance + 0.5f, 0.0f, 1.0f);
}

std::shared_ptr<Texture2D> ShapeSprites::RoundedRectTexture(int width, int height, float radius,
                                                            Color color) {
    width = std::max(1, width);
    height = std::max(1, height);
    const float r = ClampRadius(radius, width, height);
    const float hw = static_cast<float>(width) / 2, hh = static_cast<float>(height) / 2;
    // The sign is flipped because the box distance is negative inside, while EdgeCoverage wants it
    // positive there.
    return Paint(width, height, color,
                 [=](float px, float py) { return EdgeCoverage(-RoundedBoxDistance(px, py, hw, hh, r)); });
}

std::shared_ptr<Texture2D> ShapeSprites::CircleTexture(int diameter, Color color) {
    diameter = std::max(1, diameter);
    const float radius = static_cast<float>(diameter) / 2;
    return Paint(diameter, diameter, color,
                 [=](float px, float py) { return EdgeCoverage(radius - std::sqrt(px * px + py * py)); });
}

std::shared_ptr<Texture2D> ShapeSprites::RingTexture(int diameter, float thickness, Color color) {
    diameter = std::max(1, diameter);
    const float outer = static_cast<float>(diameter) / 2;
    // Holds the inner radius between 0 and the outer one: diameter 20 and thickness 3 give 10 and
    // 7.
    const float inner = std::max(0.0f, outer - std::max(0.0f, thickness));
    return Paint(diameter, diameter, color, [=](float px, float py) {
        const float d = std::sqrt(px * px + py * py);
        // The nearer of the two edges decides. With radii 10 and 7, a distance of 8.5 gives
        // min(1.5, 1.5) and full coverage, while 7 gives min(3, 0) and half.
        return EdgeCoverage(std::min(outer - d, d - inner));
    });
}

std::shared_ptr<Texture2D> ShapeSprites::RoundedRectOutlineTexture(int width, int height, float radius,
                                                                   float thickness, Color color) {
    width = std::max(1, width);
    height = std::max(1, height);
    const float r = ClampRadius(radius, width, height);
    const float hw = static_cast<float>(width) / 2, hh = static_cast<float>(height) / 2;
    const float t = std::max(0.0f, thickness);
    return Paint(width, height, color, [=](float px, float py) {
        const float d = RoundedBoxDistance(px, py, hw, hh, r);
        // The line lies inside the box's edge. For t = 4, d = -2 gives min(2, 2), fully covered; d
        // = -4 gives min(4, 0), half; d = -10 gives min(10, -6), clear.
        return EdgeCoverage(std::min(-d, d + t));
    });
}

std::shared_ptr<Texture2D> ShapeSprites::GradientTexture(int width, int height, Color from, Color to,
                                                         GradientDirection direction) {
    return Texture2D::CreatePainted(width, height, [=](std::span<Color32> pixels, int w, int h) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int i = direction == GradientDirection::Vertical ? y : x;
                const int n = direction == GradientDirection::Vertical ? h : w;
                // Dividing by n - 1 makes the first pixel exactly `from` and the last `to`: 5 rows
                // give 0, 0.25, 0.5, 0.75, 1. A single row or column would divide by zero, so it
                // takes `from`.
                const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                       static_cast<std::size_t>(x)] = Color32::From(Color::Lerp(from, to, t));
            }
        }
    });
}

std::shared_ptr<Sprite> ShapeSprites::RoundedRect(int width, int height, float radius, Color color) {
    // The radius goes into the key as a hexadecimal float, which loses no digits.
    return Shared(fmt::format("RoundedRect {} {} {:a} {}", width, height, radius, ColorKey(color)), [&] {
        auto texture = RoundedRectTexture(width, height, radius, color);
        // Clamped again, against the texture's real size, so that the border matches the corner
        // that was painted.
        return MakeSprite(texture, ClampRadius(radius, texture->width(), texture->height()), "RoundedRect");
    });
}

std::shared_ptr<Sprite> ShapeSprites::Circle(int diameter, Color color) {
    return Shared(fmt::format("Circle {} {}", diameter, ColorKey(color)), [&] {
        auto texture = CircleTexture(diameter, color);
        // Rounded down so that opposite borders never overlap: diameter 9 gives 4 + 4 with one
        // pixel between them to stretch, and 8 gives 4 + 4 with none.
        return MakeSprite(texture, std::floor(static_cast<float>(texture->width()) / 2), "Circle");
    });
}

std::shared_ptr<Sprite> ShapeSprites::Ring(int diameter, float thickness, Color color) {
    return Shared(fmt::format("Ring {} {:a} {}", diameter, thickness, ColorKey(color)), [&] {
        auto texture = RingTexture(diameter, thickness, color);
        return MakeSprite(texture, std::floor(static_cast<float>(texture->width()) / 2), "Ring");
    });
}

std::shared_ptr<Sprite> ShapeSprites::RoundedRectOutline(int width, int height, float radius, float thickness,
                                                         Color color) {
    return Shared(fmt::format("RoundedRectOutline {} {} {:a} {:a} {}", width, height, radius, thickness,
                              ColorKey(color)),
                  [&] {
                      auto texture = RoundedRectOutlineTexture(width, height, radius, thickness, color);
                      const float r = ClampRadius(radius, texture->width(), texture->height());
                      // The border must hold both the corner and the line: with radius 0 and
                      // thickness 4, a border of 0 would let the line's width stretch with the
                      // sprite.
                      return MakeSprite(texture, std::max(r, thickness), "RoundedRectOutline");
                  });
}

std::shared_ptr<Sprite> ShapeSprites::Gradient(int width, int height, Color from, Color to,
                                               GradientDirection direction) {
    return Shared(fmt::format("Gradient {} {} {} {} {}", width, height, ColorKey(from), ColorKey(to),
                              static_cast<int>(direction)),
                  [&] {
                      auto texture = GradientTexture(width, height, from, to, direction);
                      return MakeSprite(texture, 0, "Gradient");
                  });
}

std::shared_ptr<Sprite> ShapeSprites::WhiteSquare() {
    // Held by a strong reference, unlike the sprites in Shared, so it is made once on first use
    // and callers share it until the process ends.
    static const std::shared_ptr<Sprite> white = [] {
        auto texture = Texture2D::Create(4, 4);
        texture->Fill(Color::white());
        texture->Apply();
        return MakeSprite(texture, 0, "WhiteSquare");
    }();
    return white;
}

} // namespace engine
