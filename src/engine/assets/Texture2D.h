#pragma once
// A texture made at run time: RGBA pixels kept in memory, rows bottom first (y grows upwards, as on
// screen). Pixel writes are staged until Apply(), which bumps the version the renderer compares to
// decide when to upload again. Textures are shared: hold them by std::shared_ptr.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RenderBackend.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture2D {
public:
    // A width or height below 1 is raised to 1. The pixels start clear (transparent black).
    Texture2D(int width, int height);
    static std::shared_ptr<Texture2D> Create(int width, int height);
    // A texture whose pixels `paint` writes (all width x height of them, rows bottom first, starting
    // clear) when something first reads or writes them: shapes made for screens that are never drawn
    // hold no pixel memory. It reads as if painted and applied at once.
    using Painter = std::function<void(std::span<Color32> pixels, int width, int height)>;
    static std::shared_ptr<Texture2D> CreatePainted(int width, int height, Painter paint);
    // The same for a texture of one colour whose alpha `paint` writes (starting at 0). Until something
    // reads or writes its RGBA pixels it keeps a byte a texel, and the renderer draws from those.
    using AlphaPainter = std::function<void(std::span<std::uint8_t> alpha, int width, int height)>;
    static std::shared_ptr<Texture2D> CreatePaintedAlpha(int width, int height, Color32 colour, AlphaPainter paint);
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    std::string name;

    FilterMode filterMode() const { return filterMode_; }
    void setFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

    // Out-of-range coordinates: writes are ignored, reads clamp to the edge.
    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;
    void SetPixel32(int x, int y, Color32 color);
    Color32 GetPixel32(int x, int y) const;
    // Whole-texture writes and reads; a span of the wrong length is refused with a logged error.
    void SetPixels(std::span<const Color> colors);
    void SetPixels32(std::span<const Color32> colors);
    // A block of pixels at (x, y) of the given size, rows bottom first.
    void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
    std::vector<Color> GetPixels() const;
    const std::vector<Color32>& pixels32() const {
        Realize();
        return pixels_;
    }
    // Bilinear sample at normalised coordinates (0..1, clamped or repeated by the wrap mode).
    Color GetPixelBilinear(float u, float v) const;
    void Fill(Color color);
    // Changes the size; the pixels are cleared.
    void Reinitialize(int width, int height);

    // Makes the staged pixel writes visible to the renderer.
    void Apply();
    std::uint64_t version() const { return version_; }
    // Unique for the process's life, never 0.
    std::uint64_t id() const { return id_; }
    // What the render backend draws from.
    TextureView view() const;

private:
    Texture2D(int width, int height, Painter paint);
    Texture2D(int width, int height, Color32 colour, AlphaPainter paint);
    // Runs the painter once, before the pixels are first touched, and turns alpha into RGBA pixels.
    void Realize() const {
        if (painter_ || onlyAlpha_) PaintNow();
    }
    void PaintNow() const;
    void PaintAlpha() const;

    int width_;
    int height_;
    // Empty, with painter_ set, until the painter has run.
    mutable std::vector<Color32> pixels_;
    mutable Painter painter_;
    // Textures made by CreatePaintedAlpha: the painter until it has run, then the alpha bytes. They
    // stay after the RGBA pixels are made, for views handed out before.
    mutable AlphaPainter alphaPainter_;
    mutable std::vector<std::uint8_t> alpha_;
    Color32 colour_;
    mutable bool onlyAlpha_ = false; // alpha_ holds the texels; pixels_ is empty
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
};

} // namespace engine
