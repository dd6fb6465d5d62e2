#pragma once
// The drawing surface under the renderer: an SDL window, an offscreen software surface (headless runs
// and reference images) or nothing at all (logic tests). The renderer hands it triangles in pixels of
// the current target with y growing upwards from the bottom-left corner; the backend flips them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/RgbaImage.h"

namespace engine {

enum class RenderBackendKind {
    Auto,      // the window when a display exists, else offscreen
    Window,    // SDL2 window
    Offscreen, // SDL's software renderer on a surface; needs no display
    Null,      // draws nothing
};

const char* RenderBackendKindName(RenderBackendKind kind);

// One corner of a triangle. Laid out like SDL's vertex so that a batch goes to SDL without copying.
struct RenderVertex {
    float x = 0, y = 0; // target pixels, y up
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0; // texture coordinates, v up (0 is the bottom row)
};

// Whole pixels of the current target, y up from the bottom-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// What the backend needs to draw from a texture. Pixels live with their owner; the backend uploads
// them the first time they are drawn and again whenever `version` changes.
struct TextureView {
    std::uint64_t id = 0; // unique for the process's life; 0 means untextured
    int width = 0, height = 0;
    const Color32* pixels = nullptr; // rows bottom first; null for a render target
    // A texture of one colour whose alpha varies (glyph pages, shapes) keeps a byte a texel: its
    // texels are `colour` with the alpha from `alpha` (rows bottom first), and `pixels` is null.
    const std::uint8_t* alpha = nullptr;
    Color32 colour{255, 255, 255, 255};
    std::uint64_t version = 0;
    bool linear = true;        // bilinear filtering, else nearest
    bool renderTarget = false; // `id` names a render target made with CreateRenderTarget

    bool hasTexels() const { return pixels || alpha; }
    // Row `y` (counted from the bottom) of the texels as RGBA, `width` of them into `out`.
    void ReadRow(int y, Color32* out) const;
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    virtual RenderBackendKind kind() const = 0;
    // A window shows every frame. The other backends draw only when someone needs pixels.
    virtual bool presentsFrames() const = 0;
    // False for the null backend: nothing is ever drawn and no pixels can be read.
    virtual bool drawsPixels() const = 0;
    // The size of the screen in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // A window handles the system's events (input, resizing, closing). Others do nothing.
    virtual void PumpEvents() {}

    // A pass draws into the screen (target 0) or into a render target; `clear` fills it first.
    virtual void BeginPass(std::uint64_t target, std::optional<Color> clear) = 0;
    // Limits drawing to a rectangle of the current target (none: the whole target).
    virtual void SetClip(const std::optional<PixelRect>& clip) = 0;
    // Alpha-blended triangles; `texture` null draws vertex colours only.
    virtual void Draw(const TextureView* texture, std::span<const RenderVertex> vertices,
                      std::span<const int> indices) = 0;
    virtual void EndPass() = 0;
    // Shows the screen's pass (window only).
    virtual void Present() = 0;
    // The whole screen (target 0) or render target as last drawn.
    virtual std::optional<RgbaImage> ReadPixels(std::uint64_t target) = 0;
    // The same pixels handed to `use` without a copy where the backend keeps them in memory as RGBA
    // (a screenshot then costs no second screen). False, and `use` not called, when there are none.
    virtual bool VisitPixels(std::uint64_t target, const std::function<void(const RgbaView&)>& use);

    // A backend drawing into memory may draw the screen a band of rows at a time, so that a picture
    // never needs a whole screen of it: the rows it suggests for a band (0: it draws the screen
    // whole). After SetScreenBand the screen passes draw only rows [top, top + rows), counted from the
    // top, and VisitPixels(0) hands over those rows; rows 0 goes back to the whole screen.
    virtual int screenBandRows() const { return 0; }
    virtual void SetScreenBand(int top, int rows) {
        (void)top;
        (void)rows;
    }

    // A frame's passes come between BeginFrame and EndFrame, its screen passes after those into render
    // targets, the first of them clearing. A backend whose screen keeps its pixels from one frame to the
    // next (the offscreen surface) may then hold the screen passes back and at EndFrame draw only
    // where they differ from the last frame it drew; the screen reads the same as if drawn whole.
    // Passes outside a frame are drawn as they come. Others draw every frame whole.
    virtual void BeginFrame() {}
    virtual void EndFrame() {}
    // The next frame is drawn whole, whatever it shares with the last.
    virtual void InvalidateScreen() {}

    // Targets are lost when the backend remakes its renderer (the offscreen surface resized).
    virtual bool CreateRenderTarget(std::uint64_t id, int width, int height) = 0;
    virtual bool HasRenderTarget(std::uint64_t id) const = 0;
    virtual void ReleaseRenderTarget(std::uint64_t id) = 0;
    // Drops the uploaded copy of a texture whose owner went away.
    virtual void ReleaseTexture(std::uint64_t id) = 0;
};

// Makes a backend of the asked kind. Auto picks the window when a display exists (DISPLAY or
// WAYLAND_DISPLAY set) and falls back to offscreen when the window cannot be opened. Offscreen and
// null never fail. The window is titled `title`.
std::unique_ptr<IRenderBackend> CreateRenderBackend(RenderBackendKind kind,
                                                    const std::string& title = "Pellum");

// Parses "window", "offscreen", "null" or "auto".
std::optional<RenderBackendKind> ParseRenderBackendKind(const std::string& name);

} // namespace engine
