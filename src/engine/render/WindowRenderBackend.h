#pragma once
// A resizable portrait SDL window. It also turns the system's events into the engine's: mouse and
// keyboard input into the input queue, resizing into the screen size, focus and minimising into the
// application's focus and pause, closing into a quit request.
#include <memory>
#include <string>

#include "engine/render/SdlRendererBackend.h"

struct SDL_Window;

namespace engine {

class WindowRenderBackend final : public SdlRendererBackend {
public:
    // Null when no window can be opened (no display, no video driver).
    static std::unique_ptr<WindowRenderBackend> Open(const std::string& title);
    ~WindowRenderBackend() override;

    RenderBackendKind kind() const override { return RenderBackendKind::Window; }
    bool presentsFrames() const override { return true; }
    bool drawsPixels() const override { return true; }
    int width() const override { return screenWidth(); }
    int height() const override { return screenHeight(); }
    void PumpEvents() override;
    void BeginPass(std::uint64_t target, std::optional<Color> clear) override;
    void Present() override;

private:
    WindowRenderBackend() = default;
    void RefreshSize();

    SDL_Window* window_ = nullptr;
    bool mouseDown_ = false;
};

} // namespace engine
