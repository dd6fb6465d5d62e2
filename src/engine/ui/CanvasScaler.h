#pragma once
// Sets its root canvas's scale factor from the screen size. Scale with screen size: a canvas laid out
// at referenceResolution (1080 x 1920 portrait by default) fills a screen of any size; the match
// value blends between fitting the width (0) and the height (1) on a log scale. Expand and Shrink
// take the smaller or larger of the two ratios. Runs when enabled and in each UI frame pass, before
// the canvas rectangle is updated. Without effect on world-space canvases.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() = default;

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void setUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void setScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void setMatchWidthOrHeight(float value) { matchWidthOrHeight_ = value; }
    // The factor in constant pixel size mode.
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float value) { scaleFactor_ = value; }

    // The factor these settings give for a screen (or camera view) of that many pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Applies the factor to the canvas on this object now.
    void Handle();

protected:
    void OnEnable() override;

private:
    ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080, 1920};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
    float scaleFactor_ = 1.0f;
};

} // namespace engine
