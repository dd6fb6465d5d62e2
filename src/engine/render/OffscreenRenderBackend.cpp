#include "engine/render/OffscreenRenderBackend.h"

#include <algorithm>

#include <SDL.h>

#include "core/log/Log.h"
#include "engine/app/Screen.h"

namespace engine {

OffscreenRenderBackend::OffscreenRenderBackend() {
    EnsureSize();
}

OffscreenRenderBackend::~OffscreenRenderBackend() {
    // The renderer draws into the surface, so it goes first.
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
    const int w = width(), h = height();
    if (surface_ && surface_->w == w && surface_->h == h && renderer()) return;
    AdoptRenderer(nullptr);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        core::Log::ErrorF("Render: cannot make a {}x{} offscreen surface: {}", w, h, SDL_GetError());
        SetScreenSize(0, 0);
        return;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer) core::Log::ErrorF("Render: no software renderer: {}", SDL_GetError());
    AdoptRenderer(renderer);
    SetScreenSize(w, h);
}

void OffscreenRenderBackend::BeginPass(std::uint64_t target, std::optional<Color> clear) {
    if (target == 0) EnsureSize();
    SdlRendererBackend::BeginPass(target, clear);
}

} // namespace engine
