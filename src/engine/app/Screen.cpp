/*
 * Keeps the screen's metrics in one ScreenState taken from the current process context; the
 * setters write it and the getters read it back. Orientation, and the safe area while none is set,
 * are worked out from the stored size on each call, so they follow SetResolution.
 */
#include "engine/app/Screen.h"

#include <optional>

#include "core/context/ProcessContext.h"

namespace engine {
namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 420;
    std::optional<ScreenRect> safeArea;
    SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
};
ScreenState& State() {
    return core::ProcessContext::Current().Get<ScreenState>();
}
} // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}

ScreenRect Screen::safeArea() {
    const auto& st = State();
    // A set area is returned as given, even if the resolution has changed since.
    if (st.safeArea) return *st.safeArea;
    return ScreenRect{0, 0, static_cast<float>(st.width), static_cast<float>(st.height)};
}

ScreenOrientation Screen::orientation() {
    // The comparison is strict, so a square screen such as 1080 x 1080 is portrait.
    return State().width > State().height ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

SleepTimeout Screen::sleepTimeout() {
    return State().sleepTimeout;
}

void Screen::SetResolution(int width, int height) {
    State().width = width < 0 ? 0 : width;
    State().height = height < 0 ? 0 : height;
}

void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}
void Screen::SetSafeArea(ScreenRect area) {
    State().safeArea = area;
}
void Screen::ClearSafeArea() {
    State().safeArea.reset();
}
void Screen::SetSleepTimeout(SleepTimeout timeout) {
    State().sleepTimeout = timeout;
}

} // namespace engine
