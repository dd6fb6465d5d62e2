#include "engine/render/OffscreenRenderBackend.h"

#include <algorithm>

#include <SDL.h>

#include "core/log/Log.h"
#include "engine/app/Screen.h"

namespace engine {

// The surface is made when something is first drawn or read: a headless run that takes no picture
// never holds one.
OffscreenRenderBackend::OffscreenRenderBackend() {
    // Nothing but the next frame draws into the surface, so a frame need only redraw what changed.
    SetKeepsScreen(true);
}

OffscreenRenderBackend::~OffscreenRenderBackend() {
    // The renderer draws into the surface, so it goes first.
    SetDirectScreen({});
    AdoptRenderer(nullptr);
    if (surface_) SDL_FreeSurface(surface_);
}

int OffscreenRenderBackend::width() const {
    return std::max(1, Screen::width());
}
int OffscreenRenderBackend::height() const {
    return std::max(1, Screen::height());
}

void OffscreenRenderBackend::EnsureSize() {
    const int w = width(), h = bandRows_ > 0 ? std::min(bandRows_, height()) : height();
    if (surface_ && surface_->w == w && surface_->h == h && renderer()) return;
    SetDirectScreen({});
    AdoptRenderer(nullptr);
    if (surface_) SDL_FreeSurface(surface_);
    // Bytes r, g, b, a: the order of textures and of PNG rows, so a screenshot is written from here.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        core::Log::ErrorF("Render: cannot make a {}x{} offscreen surface: {}", w, h, SDL_GetError());
        SetScreenSize(0, 0);
        return;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer) core::Log::ErrorF("Render: no software renderer: {}", SDL_GetError());
    AdoptRenderer(renderer);
    SetScreenSize(w, height());
    SetDrawnBand(bandTop_, bandRows_ > 0 ? h : 0);
    if (renderer && !SDL_MUSTLOCK(surface_))
        SetDirectScreen({static_cast<std::uint32_t*>(surface_->pixels), w, h, surface_->pitch / 4});
}

void OffscreenRenderBackend::BeginPass(std::uint64_t target, std::optional<Color> clear) {
    if (target == 0 || !renderer()) EnsureSize();
    SdlRendererBackend::BeginPass(target, clear);
}

std::optional<RgbaImage> OffscreenRenderBackend::ReadPixels(std::uint64_t target) {
    if (!renderer()) EnsureSize();
    return SdlRendererBackend::ReadPixels(target);
}

void OffscreenRenderBackend::SetScreenBand(int top, int rows) {
    bandTop_ = rows > 0 ? std::clamp(top, 0, height() - 1) : 0;
    bandRows_ = rows > 0 ? std::min(rows, height() - bandTop_) : 0;
    SetDrawnBand(bandTop_, bandRows_);
}

bool OffscreenRenderBackend::VisitPixels(std::uint64_t target,
                                         const std::function<void(const RgbaView&)>& use) {
    if (target != 0) return SdlRendererBackend::VisitPixels(target, use);
    if (!renderer()) EnsureSize();
    if (!renderer() || !surface_) return false;
    FinishRecordedFrame();
    FlushDirect();
    SDL_RenderFlush(renderer());
    use(RgbaView{surface_->w, surface_->h, surface_->pitch, static_cast<const std::uint8_t*>(surface_->pixels)});
    return true;
}

bool OffscreenRenderBackend::CreateRenderTarget(std::uint64_t id, int width, int height) {
    if (!renderer()) EnsureSize();
    return SdlRendererBackend::CreateRenderTarget(id, width, height);
}

} // namespace engine
