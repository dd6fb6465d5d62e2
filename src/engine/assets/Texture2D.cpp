/*
 * Stores texels either as RGBA pixels or as alpha bytes with one colour, and delays painting until
 * the first access. RGBA access goes through Realize, which runs a pending painter or expands the
 * alpha; single-pixel reads and views of an alpha texture stop at PaintAlpha and keep the compact
 * form. Even const reads can therefore fill the mutable storage, with no locking here. Edits
 * change the pixels at once, while Apply alone raises the version.
 */
#include "engine/assets/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "core/log/Log.h"

namespace engine {

namespace {
std::uint64_t NextTextureId() {
    // Atomic, so textures created on different threads still get distinct ids; counting from 1
    // leaves 0 unused.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
} // namespace

Texture2D::Texture2D(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32(0, 0, 0, 0)),
      id_(NextTextureId()) {}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height) {
    return std::make_shared<Texture2D>(width, height);
}

// As if the painted pixels had been applied.
Texture2D::Texture2D(int width, int height, Painter paint)
    : width_(std::max(1, width)), height_(std::max(1, height)), painter_(std::move(paint)),
      id_(NextTextureId()), version_(2) {}

std::shared_ptr<Texture2D> Texture2D::CreatePainted(int width, int height, Painter paint) {
    if (!paint) return Create(width, height);
    // The painter constructors are private, which make_shared cannot reach, hence the plain new.
    // They start at version 2, where a texture starting at 1 stands after one Apply.
    return std::shared_ptr<Texture2D>(new Texture2D(width, height, std::move(paint)));
}

Texture2D::Texture2D(int width, int height, Color32 colour, AlphaPainter paint)
    : width_(std::max(1, width)), height_(std::max(1, height)), alphaPainter_(std::move(paint)), colour_(colour),
      onlyAlpha_(true), id_(NextTextureId()), version_(2) {}

std::shared_ptr<Texture2D> Texture2D::CreatePaintedAlpha(int width, int height, Color32 colour,
                                                         AlphaPainter paint) {
    if (!paint) return Create(width, height);
    return std::shared_ptr<Texture2D>(new Texture2D(width, height, colour, std::move(paint)));
}

void Texture2D::PaintNow() const {
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (onlyAlpha_) {
        // Does nothing if an earlier read already painted the alpha, so the bytes are reused here.
        PaintAlpha();
        pixels_.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            pixels_[i] = colour_.WithAlpha(alpha_[i]);
        // From here Realize leaves the pixels alone; with the flag still set, the next access
        // would expand the alpha again and overwrite any edits.
        onlyAlpha_ = false;
        return;
    }
    // Taken out first: the painter may not run twice, and reads after it see plain pixels.
    Painter paint = std::move(painter_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly for
    // Realize's test to fail next time.
    painter_ = nullptr;
    pixels_.assign(count, Color32(0, 0, 0, 0));
    paint(pixels_, width_, height_);
}

void Texture2D::PaintAlpha() const {
    // Painting once also means alpha_ is not reassigned by later reads, so pointers in earlier
    // views hold until Reinitialize.
    if (!alphaPainter_) return;
    AlphaPainter paint = std::move(alphaPainter_);
    alphaPainter_ = nullptr;
    alpha_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    paint(alpha_, width_, height_);
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    // Tested before Realize, so an ignored write neither runs a painter nor expands an alpha
    // texture.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Realize();
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        color;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    if (onlyAlpha_) {
        // A read (an alpha hit test, say) keeps the texture as alpha.
        PaintAlpha();
        return colour_.WithAlpha(alpha_[i]);
    }
    Realize();
    return pixels_[i];
}

void Texture2D::SetPixel(int x, int y, Color color) {
    SetPixel32(x, y, Color32::From(color));
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y).ToColor();
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    // Must precede the length test: pixels_ is empty until realized, and a correct span would be
    // refused.
    Realize();
    if (colors.size() != pixels_.size()) {
        core::Log::ErrorF("Texture '{}': {} colours given for {} pixels; ignored", name, colors.size(),
                          pixels_.size());
        return;
    }
    for (std::size_t i = 0; i < colors.size(); ++i)
        pixels_[i] = Color32::From(colors[i]);
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
    Realize();
    if (colors.size() != pixels_.size()) {
        core::Log::ErrorF("Texture '{}': {} colours given for {} pixels; ignored", name, colors.size(),
                          pixels_.size());
        return;
    }
    std::copy(colors.begin(), colors.end(), pixels_.begin());
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
    // Negative sizes are refused first because the unsigned product can wrap to a plausible count:
    // -2 by -3 would match 6 colours.
    if (blockWidth < 0 || blockHeight < 0 ||
        colors.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight)) {
        core::Log::ErrorF("Texture '{}': a {}x{} block needs {} colours, {} given; ignored", name, blockWidth,
                          blockHeight, static_cast<long long>(blockWidth) * blockHeight, colors.size());
        return;
    }
    // Each pixel is bounds-checked on its own, so a block hanging over an edge is written in part.
    for (int row = 0; row < blockHeight; ++row)
        for (int col = 0; col < blockWidth; ++col)
            SetPixel(x + col, y + row,
                     colors[static_cast<std::size_t>(row) * static_cast<std::size_t>(blockWidth) +
                            static_cast<std::size_t>(col)]);
}

std::vector<Color> Texture2D::GetPixels() const {
    Realize();
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (const Color32& c : pixels_)
        out.push_back(c.ToColor());
    return out;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    auto wrap = [this](float t) {
        // Subtracting the floor also handles negatives: -0.25 becomes 0.75.
        if (wrapMode_ == TextureWrapMode::Repeat) return t - std::floor(t);
        return std::clamp(t, 0.0f, 1.0f);
    };
    // The half shifts texel centres onto whole numbers. With width 4, u = 0.5 gives 1.5, an equal
    // blend of columns 1 and 2.
    const float fx = wrap(u) * static_cast<float>(width_) - 0.5f;
    const float fy = wrap(v) * static_cast<float>(height_) - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    auto at = [this](int x, int y) {
        // Neighbours can fall one outside the texture: u = 0 gives column -1. Repeat wraps it to
        // the last column, adding the width because % keeps the sign; Clamp relies on GetPixel32
        // clamping.
        if (wrapMode_ == TextureWrapMode::Repeat) {
            x = ((x % width_) + width_) % width_;
            y = ((y % height_) + height_) % height_;
        }
        return GetPixel(x, y);
    };
    const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::Fill(Color color) {
    Realize();
    std::fill(pixels_.begin(), pixels_.end(), Color32::From(color));
}

void Texture2D::Reinitialize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // Pending painters are dropped, or a later access would paint the old picture over the cleared
    // pixels. The id and version stay as they were, so Apply is still needed to signal the change.
    painter_ = nullptr;
    alphaPainter_ = nullptr;
    alpha_ = {};
    onlyAlpha_ = false;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32(0, 0, 0, 0));
}

void Texture2D::Apply() {
    ++version_;
}

TextureView Texture2D::view() const {
    TextureView v;
    // Fills either alpha with its colour or pixels, never both. The pointers borrow this texture's
    // storage, so a view must not outlive the texture or be used after Reinitialize.
    if (onlyAlpha_) {
        PaintAlpha();
        v.alpha = alpha_.data();
        v.colour = colour_;
    } else {
        Realize();
        v.pixels = pixels_.data();
    }
    v.id = id_;
    v.width = width_;
    v.height = height_;
    v.version = version_;
    v.linear = filterMode_ == FilterMode::Bilinear;
    v.renderTarget = false;
    return v;
}

} // namespace engine
