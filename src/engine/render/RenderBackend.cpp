/*
 * Holds the backend code that does not depend on how a backend draws: choosing and making one,
 * converting kinds to and from their names, reading texture rows in either storage form, and a
 * default pixel visit built on ReadPixels.
 */
#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <cstdlib>

#include "core/log/Log.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/OffscreenRenderBackend.h"
#include "engine/render/WindowRenderBackend.h"

namespace engine {
namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

} // namespace

void TextureView::ReadRow(int y, Color32* out) const {
    // Rows are packed without padding: with a width of 4, row 2 starts at texel 8. `y` is not
    // range-checked.
    const std::size_t first = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    if (pixels) {
        std::copy_n(pixels + first, width, out);
        return;
    }
    for (int x = 0; x < width; ++x)
        out[x] = colour.WithAlpha(alpha[first + static_cast<std::size_t>(x)]);
}

const char* RenderBackendKindName(RenderBackendKind kind) {
    switch (kind) {
    case RenderBackendKind::Auto:
        return "auto";
    case RenderBackendKind::Window:
        return "window";
    case RenderBackendKind::Offscreen:
        return "offscreen";
    case RenderBackendKind::Null:
        return "null";
    }
    return "?";
}

// Compares against RenderBackendKindName, so the match is exact and case-sensitive; a new kind
// must also join this list to be parsed.
std::optional<RenderBackendKind> ParseRenderBackendKind(const std::string& name) {
    for (auto kind : {RenderBackendKind::Auto, RenderBackendKind::Window, RenderBackendKind::Offscreen,
                      RenderBackendKind::Null})
        if (name == RenderBackendKindName(kind)) return kind;
    return std::nullopt;
}

// The image is a local copy, so the view is valid only until `use` returns.
bool IRenderBackend::VisitPixels(std::uint64_t target, const std::function<void(const RgbaView&)>& use) {
    const auto image = ReadPixels(target);
    if (!image || image->empty()) return false;
    use(RgbaView::Of(*image));
    return true;
}

std::unique_ptr<IRenderBackend> CreateRenderBackend(RenderBackendKind kind, const std::string& title) {
    if (kind == RenderBackendKind::Null) return std::make_unique<NullRenderBackend>();
    // An explicit Window request is tried even without a display variable, and it too falls back
    // to offscreen when opening fails.
    if (kind == RenderBackendKind::Window || (kind == RenderBackendKind::Auto && HasDisplay())) {
        if (auto window = WindowRenderBackend::Open(title)) return window;
        core::Log::Warning("Render: no window; drawing offscreen instead");
    }
    return std::make_unique<OffscreenRenderBackend>();
}

} // namespace engine
