#pragma once
// The base of the layout groups: padding, child alignment and the list of children it places
// (active, not ignoring layout, in sibling order). It is itself a layout element whose sizes are
// those its children need. Groups place children by anchoring them to their own top-left corner.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding() const { return padding_; }
    void setPadding(RectOffset padding);
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor alignment);

    // Collects the children to place (the horizontal pass does this first).
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    RectTransform& rectTransform() const;
    // The children placed by the last rebuild (valid during and right after it).
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    // A cheap summary of what the layout depends on (own size, children, their sizes and active
    // flags); the frame pass rebuilds when it changes.
    unsigned long long Fingerprint() const;

protected:
    LayoutGroup() = default;
    void OnEnable() override;
    void OnDisable() override;
    void SetDirty();

    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // 0 for left/top, 0.5 centre, 1 right/bottom.
    float GetAlignmentOnAxis(int axis) const;
    // Where content of that size starts, from the top-left inside edge, given the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child to the top-left corner and sets its position (and size) along the axis.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;
    void SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float scaleFactor) const;
    void SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float size,
                                    float scaleFactor) const;

    std::vector<RectTransform*> rectChildren_;

private:
    RectOffset padding_{};
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

// Shared by the horizontal and vertical groups.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float spacing);
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void setChildForceExpandWidth(bool v);
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void setChildForceExpandHeight(bool v);
    bool childControlWidth() const { return childControlWidth_; }
    void setChildControlWidth(bool v);
    bool childControlHeight() const { return childControlHeight_; }
    void setChildControlHeight(bool v);
    bool childScaleWidth() const { return childScaleWidth_; }
    void setChildScaleWidth(bool v);
    bool childScaleHeight() const { return childScaleHeight_; }
    void setChildScaleHeight(bool v);
    bool reverseArrangement() const { return reverseArrangement_; }
    void setReverseArrangement(bool v);

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool childForceExpand,
                       float& min, float& preferred, float& flexible) const;

    float spacing_ = 0;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childScaleWidth_ = false;
    bool childScaleHeight_ = false;
    bool reverseArrangement_ = false;
};

// Children side by side, left to right (right to left with reverseArrangement).
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() = default;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Children stacked top to bottom (bottom to top with reverseArrangement).
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() = default;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Children in cells of one size, filled from startCorner along startAxis; the constraint fixes the
// column or row count (otherwise as many as fit).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    GridLayoutGroup() = default;

    Corner startCorner() const { return startCorner_; }
    void setStartCorner(Corner c);
    Axis startAxis() const { return startAxis_; }
    void setStartAxis(Axis a);
    Vector2 cellSize() const { return cellSize_; }
    void setCellSize(Vector2 size);
    Vector2 spacing() const { return spacing_; }
    void setSpacing(Vector2 spacing);
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint c);
    // At least 1.
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

} // namespace engine
