/*
 * Measures the children of horizontal, vertical and grid groups and then places them. Calculation
 * passes store minimum, preferred and flexible totals per axis, and the set passes turn those
 * totals and the group's actual rect into child sizes and positions. The horizontal calculation
 * must come first, because it gathers the child list the other passes use. An axis must be
 * calculated before a row or column group sets it, and the horizontal axis finished before the
 * vertical one, since a grid derives its rows from its width. Axis 0 is horizontal and axis 1
 * vertical throughout.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Set(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// Running hash for Fingerprint. Mixing by xor and then multiplying makes the result depend on the
// order of the values, so reordered children show up as a change.
struct Hasher {
    unsigned long long h = 1469598103934665603ull;
    void Add(unsigned long long v) {
        h ^= v;
        h *= 1099511628211ull;
    }
    void Add(float f) {
        // Hashes the exact bits, so the smallest change in a float counts, and 0 and -0 count as
        // different.
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<unsigned long long>(bits));
    }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
};
} // namespace

// --- LayoutGroup ---

RectTransform& LayoutGroup::rectTransform() const {
    return gameObject().AddComponent<RectTransform>();
}

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Register(*this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unregister(*this);
    // The group still asks for a rebuild when it is switched off, so that the layout around it can
    // settle without it.
    SetDirty();
}

void LayoutGroup::SetDirty() {
    // Setters can reach this point on a destroyed group, which must not be queued.
    if (IsDestroyed()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::setPadding(RectOffset padding) {
    if (padding == padding_) return;
    padding_ = padding;
    SetDirty();
}

void LayoutGroup::setChildAlignment(TextAnchor alignment) {
    if (alignment == childAlignment_) return;
    childAlignment_ = alignment;
    SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The list is rebuilt from scratch on each calculation and holds plain pointers that it does
    // not own. Children without a RectTransform, inactive ones and ones that opt out are left off,
    // so they take no space and are not moved.
    rectChildren_.clear();
    for (Transform* child : rectTransform().children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (!rt || !rt->gameObject().activeInHierarchy() || LayoutUtility::IgnoresLayout(*rt)) continue;
        rectChildren_.push_back(rt);
    }
}

// Condenses the group's size and padding and its children's state into one number, so that two
// calls can be compared to detect a change. Spacing, alignment and the children's preferred sizes
// are not part of it.
unsigned long long LayoutGroup::Fingerprint() const {
    Hasher h;
    const Rect own = rectTransform().rect();
    h.Add(Vector2(own.width, own.height));
    h.Add(static_cast<unsigned long long>(
        padding_.left + 31 * (padding_.right + 31 * (padding_.top + 31 * padding_.bottom))));
    for (Transform* child : rectTransform().children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (!rt) continue;
        // Inactive and ignored children are hashed too, along with those flags, so that switching
        // one on or off alters the result.
        h.Add(static_cast<unsigned long long>(static_cast<unsigned>(rt->gameObject().GetInstanceID())));
        h.Add(static_cast<unsigned long long>(rt->gameObject().activeInHierarchy()));
        h.Add(rt->sizeDelta());
        const Rect r = rt->rect();
        h.Add(Vector2(r.width, r.height));
        const Vector3 s = rt->localScale();
        h.Add(Vector2(s.x, s.y));
        h.Add(static_cast<unsigned long long>(LayoutUtility::IgnoresLayout(*rt)));
    }
    return h.h;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// Gives 0, 0.5 or 1 for near, middle or far. The code reads the alignment as rows of three: value
// 5 is column 2 and row 1, so 1 horizontally and 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Distance from the left or top edge to where the content begins. A width of 300 with 10 padding
// on both sides and 180 of content leaves a surplus of 100, so centred content starts at 10 + 50 =
// 60. Content that is too large makes the surplus negative, and it then spills over on the sides
// the alignment dictates.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace = requiredSpaceWithoutPadding +
                                static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const Rect r = rectTransform().rect();
    const float available = axis == 0 ? r.width : r.height;
    const float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
    SetChildAlongAxisWithScale(child, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
    SetChildAlongAxisWithScale(child, axis, pos, size, 1.0f);
}

// Moves the child without resizing it. pos is the distance from the parent's left or top edge to
// the child's near edge.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos,
                                             float scaleFactor) const {
    // Both anchors go to the parent's top left corner, so x grows to the right and downward
    // positions are negative.
    child.SetAnchors({0, 1}, {0, 1});
    const float size = Get(child.sizeDelta(), axis);
    Vector2 anchored = child.anchoredPosition();
    const float pivot = Get(child.pivot(), axis);
    // The anchored position belongs to the pivot, so the part of the child before the pivot is
    // added. With size 40, pivot 0.25, pos 10 and scale 1, x is 10 + 10 = 20 and y is -10 - 30 =
    // -40.
    Set(anchored, axis,
        axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor);
    child.setAnchoredPosition(anchored);
}

// Sets the size as well as the position. The size is stored unscaled; the scale enters only the
// pivot offset, because the child is drawn at size times scale.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float size,
                                             float scaleFactor) const {
    child.SetAnchors({0, 1}, {0, 1});
    Vector2 sizeDelta = child.sizeDelta();
    Set(sizeDelta, axis, size);
    child.setSizeDelta(sizeDelta);
    Vector2 anchored = child.anchoredPosition();
    const float pivot = Get(child.pivot(), axis);
    Set(anchored, axis,
        axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor);
    child.setAnchoredPosition(anchored);
}

// --- HorizontalOrVerticalLayoutGroup ---

#define PELLUM_GROUP_SETTER(Class, Name, Type, field)                                                        \
    void Class::Name(Type v) {                                                                               \
        if (field == v) return;                                                                              \
        field = v;                                                                                           \
        SetDirty();                                                                                          \
    }
// These setters return early on an equal value, so assigning the same setting again does not
// trigger a rebuild.
PELLUM_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, setSpacing, float, spacing_)
PELLUM_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, setChildForceExpandWidth, bool, childForceExpandWidth_)
PELLUM_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, setChildForceExpandHeight, bool, childForceExpandHeight_)
PELLUM_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, setChildControlWidth, bool, childControlWidth_)
PELLUM_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, setChildControlHeight, bool, childControlHeight_)
PELLUM_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, setChildScaleWidth, bool, childScaleWidth_)
PELLUM_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, setChildScaleHeight, bool, childScaleHeight_)
PELLUM_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, setReverseArrangement, bool, reverseArrangement_)
PELLUM_GROUP_SETTER(GridLayoutGroup, setStartCorner, Corner, startCorner_)
PELLUM_GROUP_SETTER(GridLayoutGroup, setStartAxis, Axis, startAxis_)
PELLUM_GROUP_SETTER(GridLayoutGroup, setCellSize, Vector2, cellSize_)
PELLUM_GROUP_SETTER(GridLayoutGroup, setSpacing, Vector2, spacing_)
PELLUM_GROUP_SETTER(GridLayoutGroup, setConstraint, Constraint, constraint_)
#undef PELLUM_GROUP_SETTER

void GridLayoutGroup::setConstraintCount(int count) {
    // The count is used as a divisor in the grid's passes, so it must be at least 1.
    count = std::max(1, count);
    if (count == constraintCount_) return;
    constraintCount_ = count;
    SetDirty();
}

// Reports one child's sizes before scaling. A child whose size is not controlled offers its
// current size as both minimum and preferred, so shrinking the group cannot squeeze it.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool childForceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = Get(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion applies to uncontrolled children too: their slot grows while they keep
    // their own size and are aligned inside it.
    if (childForceExpand) flexible = std::max(flexible, 1.0f);
}

// Adds up what the group asks for on one axis, padding included. Along the arrangement the
// children add up; across it the largest one decides. With padding 20, spacing 5 and preferred
// sizes 50 and 70, the totals are 145 along and 90 across.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding =
        static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;

    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis lies across the arrangement: horizontal for a column, vertical for a row.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Scaled children take up their drawn size, so the space asked for them is scaled as well.
        if (useScale) {
            const float s = axis == 0 ? child->localScale().x : child->localScale().y;
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added spacing after the last child too. An empty group added none, so nothing is
    // taken off.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // The set pass interpolates from minimum to preferred and relies on preferred not being the
    // smaller one.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Places the children on one axis from the totals CalcAlongAxis stored for that axis. Across the
// arrangement each child is fitted on its own; along it they share the space one after another.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect own = rectTransform().rect();
    const float size = axis == 0 ? own.width : own.height;
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);

    // Children in arrangement order.
    std::vector<RectTransform*> order = rectChildren_;
    // Reverses a copy, because the other passes go on using the gathered list in its own order.
    if (reverseArrangement_) std::reverse(order.begin(), order.end());

    auto scaleOf = [&](const RectTransform& child) {
        return useScale ? (axis == 0 ? child.localScale().x : child.localScale().y) : 1.0f;
    };

    if (alongOtherAxis) {
        const float innerSize =
            size - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
        for (RectTransform* child : order) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = scaleOf(*child);
            // Fits the child into the inner size, but not below its minimum nor, unless flexible,
            // above its preferred size. With size 200, inner size 180, minimum 20 and preferred 60
            // it gets 60, or 180 when flexible. The inner max keeps the upper bound from falling
            // below the lower one, which std::clamp requires.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float startOffset = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxisWithScale(*child, axis, startOffset, required, scale);
            } else {
                // The child keeps its size, and the alignment decides how much of the slot's spare
                // room goes before it. A child of 60 in a slot of 180, centred, is shifted by 60.
                const float offsetInCell = (required - Get(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxisWithScale(*child, axis, startOffset + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float itemFlexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    // Spare room goes to one of two uses. Without flexible children it moves the whole block by
    // the alignment; otherwise it is shared by flexible weight. A surplus of 60 over weights 1 and
    // 2 gives a multiplier of 20, so they gain 20 and 40. The stored total includes padding, which
    // GetStartOffset adds itself, so it is taken off first.
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(
                axis, GetTotalPreferredSize(axis) -
                          static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // How far the group lies between its minimum and preferred totals. With totals 100 and 200 and
    // a size of 150 it is 0.5, so a child with minimum 20 and preferred 60 gets 40. Below the
    // minimum it stays 0, and children overflow rather than shrink further. Equal totals skip the
    // division by zero.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                       0.0f, 1.0f);
    for (RectTransform* child : order) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = scaleOf(*child);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(*child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - Get(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxisWithScale(*child, axis, pos + offsetInCell, scale);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child in an
        // expanded slot does not pull the next one closer.
        pos += childSize * scale + spacing_;
    }
}

// --- Horizontal / Vertical ---

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Gathers the children first, since the totals are computed from that list.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    // Reuses the list gathered by the horizontal calculation.
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    // A column treats the horizontal axis as the one across, so its width follows the widest
    // child.
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// --- Grid ---

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(rectChildren_.size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 3 rows need 3. The small deduction keeps a
        // quotient that lands just above a whole number from adding an empty column.
        minColumns = preferredColumns = static_cast<int>(
            std::ceil(static_cast<float>(n) / static_cast<float>(constraintCount_) - 0.001f));
    } else {
        // With no constraint one column is enough, and the preferred shape is close to a square:
        // 10 children prefer 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = static_cast<float>(padding().horizontal());
    // Every column brings its cell and one spacing, and the extra spacing is taken off at the end.
    // Three columns of 100 with spacing 10 and padding 20 give 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(
        pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
        pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(rectChildren_.size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(
            std::ceil(static_cast<float>(n) / static_cast<float>(constraintCount_) - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // The row count depends on the width the group has right now, so the horizontal pass must
        // have settled it before this runs.
        const float width = rectTransform().rect().width;
        // Adding one spacing makes up for the last column, which needs none after it, and the
        // small extra lets an exact fit count in full. At width 340, padding 20, cell 100 and
        // spacing 10 this is 330 / 110, so 3 columns, and 7 children need 3 rows.
        const int cellCountX =
            std::max(1, static_cast<int>(std::floor(
                            (width - static_cast<float>(padding().horizontal()) + spacing_.x + 0.001f) /
                            (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cellCountX)));
    }
    const float minSpace = static_cast<float>(padding().vertical()) +
                           (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    // Minimum and preferred are equal because the row count is already fixed by this point.
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

// Works in two steps: axis 0 only gives the children their cell size, and axis 1 positions them
// both horizontally and vertically. A grid therefore is not in place until the vertical pass has
// run.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int n = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes on the horizontal pass; positions once both sizes are known.
        for (RectTransform* child : rectChildren_) {
            child->SetAnchors({0, 1}, {0, 1});
            child->setSizeDelta(cellSize_);
        }
        return;
    }
    const Rect own = rectTransform().rect();
    const float width = own.width, height = own.height;
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        // Integer division rounded up: 7 children in 3 columns make 2 full rows and a third for
        // the remainder.
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        if (cellSize_.x + spacing_.x <= 0)
            cellCountX = INT_MAX;
        else
            cellCountX =
                std::max(1, static_cast<int>(std::floor(
                                (width - static_cast<float>(padding().horizontal()) + spacing_.x + 0.001f) /
                                (cellSize_.x + spacing_.x))));
        if (cellSize_.y + spacing_.y <= 0)
            cellCountY = INT_MAX;
        else
            cellCountY =
                std::max(1, static_cast<int>(std::floor(
                                (height - static_cast<float>(padding().vertical()) + spacing_.y + 0.001f) /
                                (cellSize_.y + spacing_.y))));
    }
    // Splits the corner value into two flags: 1 in cornerX fills from the right, 1 in cornerY
    // fills from the bottom.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    auto ceilDiv = [](int a, int b) { return b > 0 ? (a + b - 1) / b : a; };
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // The actual counts describe the block the children occupy, not how many cells would fit,
        // so alignment acts on the visible block. With room for 5 columns and 3 children, the
        // block is 3 by 1.
        actualX = std::clamp(cellCountX, 1, std::max(1, n));
        // A fixed row count is kept even when filling along rows leaves the last ones empty. With
        // 3 rows and 4 children there are 2 columns and 2 filled rows, yet the block is 3 rows
        // high.
        if (constraint_ == Constraint::FixedRowCount)
            actualY = std::min(cellCountY, n);
        else
            actualY = std::clamp(cellCountY, 1, std::max(1, ceilDiv(n, cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, n));
        if (constraint_ == Constraint::FixedColumnCount)
            actualX = std::min(cellCountX, n);
        else
            actualX = std::clamp(cellCountX, 1, std::max(1, ceilDiv(n, cellsPerMainAxis)));
    }
    // Spacing lies between cells, so there is one gap fewer than cells.
    const Vector2 required{
        static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        // Turns the child's index into a column and row. With 3 cells per row, index 3 is column 0
        // of row 1.
        if (startAxis_ == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the position within the occupied block, so column 0 of 3 becomes column 2 when
        // starting from the right.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform& child = *rectChildren_[static_cast<std::size_t>(i)];
        // Rows are counted downward from the top, which matches the positive-down pos that
        // SetChildAlongAxis expects on axis 1.
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px),
                          cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py),
                          cellSize_.y);
    }
}

} // namespace engine
