#pragma once
// Sizes its own element to the min or preferred size that its layout elements report (a text's
// measured size, a layout group's content), per axis, keeping the anchors.
#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class RectTransform;

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;

    FitMode horizontalFit() const { return horizontalFit_; }
    void setHorizontalFit(FitMode mode);
    FitMode verticalFit() const { return verticalFit_; }
    void setVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    RectTransform& rectTransform() const;
    // What the fit depends on that layout cannot see by itself (its own and its children's sizes).
    unsigned long long Fingerprint() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDirty();
    void HandleSelfFittingAlongAxis(int axis);

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

} // namespace engine
