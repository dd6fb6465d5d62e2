#pragma once
// The screen's safe area (engine::Screen) as anchors over a full-screen canvas rectangle: a panel
// anchored from `min` to `max` with zero offsets keeps its content clear of notches and bars.
#include "engine/app/Screen.h"
#include "engine/math/Vector.h"

namespace engine {

struct SafeAreaAnchors {
    Vector2 min{0, 0};
    Vector2 max{1, 1};
    bool operator==(const SafeAreaAnchors&) const = default;
};

// A zero-sized screen gives the full anchors.
inline SafeAreaAnchors SafeAreaToAnchors(ScreenRect area, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    return {{area.x / w, area.y / h}, {(area.x + area.width) / w, (area.y + area.height) / h}};
}

inline SafeAreaAnchors ScreenSafeAreaAnchors() {
    return SafeAreaToAnchors(Screen::safeArea(), Screen::width(), Screen::height());
}

} // namespace engine
