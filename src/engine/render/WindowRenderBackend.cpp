/*
 * Opens an SDL window, draws to it through the inherited SDL renderer and feeds the system's
 * events to the engine. Open builds the window and renderer, hands the renderer to the base class
 * and records the size. PumpEvents then empties SDL's queue, turning window positions into screen
 * pixels by means of that size. RefreshSize keeps the size current, both on resize events and at
 * the start of each pass on target 0, and Present shows the finished frame.
 */
#include "engine/render/WindowRenderBackend.h"

#include <algorithm>

#include <SDL.h>

#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/input/InputEvents.h"

namespace engine {
namespace {

using input::KeyCode;

// Letters and digits are mapped by offset, so SDLK_c becomes KeyCode::A + 2; this needs A..Z and
// Alpha0..Alpha9 to be consecutive in KeyCode. SDL names letters by their lowercase character
// whether or not Shift is held. Keys without an entry give None, which PumpEvents drops.
KeyCode MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

} // namespace

// Each failure undoes what was set up before it and returns null; after success the destructor
// does that work.
std::unique_ptr<WindowRenderBackend> WindowRenderBackend::Open(const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        core::Log::WarningF("Render: no video: {}", SDL_GetError());
        return nullptr;
    }
    // The reference screen is 1080 x 1920; the window shows it at half size, smaller on short displays.
    int h = 960;
    SDL_Rect usable;
    // Usable bounds leave out space the system reserves, such as a taskbar. With 800 usable rows h
    // is 720 and w is 720 * 9 / 16 = 405; if the query fails, h stays 960.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        h = std::min(h, static_cast<int>(usable.h * 0.9));
    const int w = h * 9 / 16;
    // Asks for linear filtering. SDL reads the hint when a texture is created, so it has to be set
    // before any texture is made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // With high DPI allowed the renderer may have more pixels than the window has points, so the
    // two sizes must be kept apart.
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        core::Log::WarningF("Render: cannot open a window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // Falls back to SDL's software renderer, still asking for render-target support but without
    // vsync.
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        core::Log::WarningF("Render: no renderer for the window: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<WindowRenderBackend> backend(new WindowRenderBackend());
    backend->window_ = window;
    // Must come before RefreshSize, which asks the adopted renderer for its output size.
    backend->AdoptRenderer(renderer);
    backend->RefreshSize();
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        core::Log::InfoF("Render: window {}x{} pixels ({})", backend->width(), backend->height(), info.name);
    return backend;
}

WindowRenderBackend::~WindowRenderBackend() {
    // Replaces the renderer while the window still exists, since an SDL renderer is tied to its
    // window.
    AdoptRenderer(nullptr);
    if (window_) {
        SDL_DestroyWindow(window_);
        // Balances the SDL_InitSubSystem call in Open; SDL counts these per subsystem.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Measures in pixels, not window points. A failed query keeps the last known size, and an
// unchanged one does not set the resolution again.
void WindowRenderBackend::RefreshSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer(), &w, &h) != 0) return;
    if (w != screenWidth() || h != screenHeight()) {
        SetScreenSize(w, h);
        Screen::SetResolution(w, h);
    }
}

void WindowRenderBackend::PumpEvents() {
    // Starting at 1 and the max below keep the divisions defined even if SDL reports a zero size.
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    // Events come in window points; the engine works in pixels with y up.
    const float sx = static_cast<float>(screenWidth()) / std::max(1, windowW);
    const float sy = static_cast<float>(screenHeight()) / std::max(1, windowH);
    // For a 540 x 960 window with 1080 x 1920 pixels both factors are 2, so a click at (100, 100)
    // becomes (200, 1920 - 200) = (200, 1720).
    auto toScreen = [&](int x, int y) {
        return Vector2{x * sx, static_cast<float>(screenHeight()) - y * sy};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // The loop goes on after the request, so events already queued are still delivered.
            Application::Quit(0);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            // SDL can send both events for one resize; the second finds the size unchanged and
            // does nothing.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                RefreshSize();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                Application::RaiseFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                Application::RaiseFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                Application::RaisePause(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                Application::RaisePause(false);
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = true;
                input::InputEvents::PushPointer(0, input::PointerPhase::Down,
                                                toScreen(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // An Up is passed on only after a Down seen here, so a release whose press was not
            // received is ignored.
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                input::InputEvents::PushPointer(0, input::PointerPhase::Up, toScreen(e.button.x, e.button.y));
            }
            break;
        // Moves are sent whether or not the button is held.
        case SDL_MOUSEMOTION:
            input::InputEvents::PushPointer(0, input::PointerPhase::Move, toScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            // The pointer's position is asked for separately and is in window points, like that of
            // the other mouse events.
            SDL_GetMouseState(&mx, &my);
            // A flipped wheel reports opposite signs, so they are turned back: a preciseY of 1.5
            // becomes -1.5.
            const float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input::InputEvents::PushScroll(toScreen(mx, my),
                                           Vector2{e.wheel.preciseX * dir, e.wheel.preciseY * dir});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Drops the system's auto-repeat, so a held key gives one down and one up.
            if (e.key.repeat) break;
            const KeyCode key = MapKey(e.key.keysym.sym);
            if (key != KeyCode::None) input::InputEvents::PushKey(key, e.type == SDL_KEYDOWN);
            break;
        }
        // Typed characters arrive here as UTF-8, after layout and modifiers; the same press may
        // also have sent a key event above.
        case SDL_TEXTINPUT:
            input::InputEvents::PushText(e.text.text);
            break;
        default:
            break;
        }
    }
}

// Target 0 stands for the window here. Its size is refreshed before the base class starts the
// pass, so the frame is laid out for the current output even if no resize event has been handled
// yet.
void WindowRenderBackend::BeginPass(std::uint64_t target, std::optional<Color> clear) {
    if (target == 0) RefreshSize();
    SdlRendererBackend::BeginPass(target, clear);
}

// With a vsync renderer this call may wait for the display, which then paces the frames.
void WindowRenderBackend::Present() {
    if (renderer()) SDL_RenderPresent(renderer());
}

} // namespace engine
