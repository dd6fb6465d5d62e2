#pragma once
// Overrides the sizes layout reads for its element (priority 1, above text and images). Values below
// 0 are unset and leave the other elements' opinion. ignoreLayout takes the element out of its
// parent's layout group.
#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement() = default;

    bool ignoreLayout() const override { return ignoreLayout_; }
    void setIgnoreLayout(bool value);
    float minWidth() const override { return minWidth_; }
    void setMinWidth(float v);
    float minHeight() const override { return minHeight_; }
    void setMinHeight(float v);
    float preferredWidth() const override { return preferredWidth_; }
    void setPreferredWidth(float v);
    float preferredHeight() const override { return preferredHeight_; }
    void setPreferredHeight(float v);
    float flexibleWidth() const override { return flexibleWidth_; }
    void setFlexibleWidth(float v);
    float flexibleHeight() const override { return flexibleHeight_; }
    void setFlexibleHeight(float v);
    int layoutPriority() const override { return layoutPriority_; }
    void setLayoutPriority(int v);

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDirty();

    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

} // namespace engine
