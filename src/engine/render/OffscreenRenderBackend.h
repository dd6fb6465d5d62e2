#pragma once
// SDL's software renderer drawing into a surface in memory: no display, no video driver. The surface
// follows the screen size (Screen::width x Screen::height), made at the first draw or read and again
// when the size changes. It keeps its pixels from frame to frame: a frame between BeginFrame and
// EndFrame redraws only the rectangle where it differs from the last (see FrameDamage.h). Screens
// drawn in bands for a picture are drawn whole, band by band.
#include "engine/render/SdlRendererBackend.h"

struct SDL_Surface;

namespace engine {

class OffscreenRenderBackend final : public SdlRendererBackend {
public:
    OffscreenRenderBackend();
    ~OffscreenRenderBackend() override;

    RenderBackendKind kind() const override { return RenderBackendKind::Offscreen; }
    bool presentsFrames() const override { return false; }
    bool drawsPixels() const override { return true; }
    int width() const override;
    int height() const override;
    void BeginPass(std::uint64_t target, std::optional<Color> clear) override;
    void Present() override {}
    std::optional<RgbaImage> ReadPixels(std::uint64_t target) override;
    bool VisitPixels(std::uint64_t target, const std::function<void(const RgbaView&)>& use) override;
    bool CreateRenderTarget(std::uint64_t id, int width, int height) override;
    // Strips of half a megabyte at the reference width: drawing a frame for a picture stays a small
    // part of a run that otherwise draws nothing.
    static constexpr int kBandRows = 120;
    int screenBandRows() const override { return kBandRows; }
    void SetScreenBand(int top, int rows) override;

private:
    void EnsureSize();
    SDL_Surface* surface_ = nullptr;
    int bandTop_ = 0, bandRows_ = 0; // 0 rows: the whole screen
};

} // namespace engine
