/*
 * Turns the canvas's pixel size into a scale factor and stores it on the root canvas sharing the
 * object.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    // Keeps the divisions and logarithms below defined; a zero-sized screen gives 1.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1.0f;
    const float ratioX = screenSize.x / referenceResolution_.x;
    const float ratioY = screenSize.y / referenceResolution_.y;
    switch (screenMatchMode_) {
    case ScreenMatchMode::MatchWidthOrHeight: {
        // Blending on a log scale makes 0.5 treat doubling the width like doubling the height.
        const float match = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
        // A 2160 x 1920 screen against 1080 x 1920 has ratios 2 and 1, so logs 1 and 0; match 0.5
        // gives 2^0.5, about 1.41.
        const float logWeighted = std::log2(ratioX) * (1 - match) + std::log2(ratioY) * match;
        return std::pow(2.0f, logWeighted);
    }
    case ScreenMatchMode::Expand:
        // The smaller ratio leaves the canvas at least as large as the reference on both axes.
        return std::min(ratioX, ratioY);
    case ScreenMatchMode::Shrink:
        return std::max(ratioX, ratioY);
    }
    return 1.0f;
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas() || canvas->renderMode() == RenderMode::WorldSpace) return;
    const Rect pixels = canvas->pixelRect();
    canvas->setScaleFactor(ComputeScaleFactor({pixels.width, pixels.height}));
}

void CanvasScaler::OnEnable() {
    Handle();
}

} // namespace engine
