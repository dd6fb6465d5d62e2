/*
 * Works out a UI element's rectangle and local position from its anchors, pivot, anchored position
 * and size delta. Setters store their input and mark the transform dirty; getters of derived
 * values call EnsureFresh before reading. RefreshDerivedLocal holds the forward calculation, and
 * setLocalPosition and the offset setters solve it backwards, so a change to its formula has to be
 * matched in them.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
} // namespace

// For changes that can alter the size or anchoring. Setters that only move the element call
// MarkDirty alone, which leaves the version as it was for whoever watches it.
void RectTransform::DimensionsChanged() {
    ++dimensionsVersion_;
    MarkDirty();
}

void RectTransform::setAnchorMin(Vector2 v) {
    if (v == anchorMin_) return;
    anchorMin_ = v;
    DimensionsChanged();
}

void RectTransform::setAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    DimensionsChanged();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    DimensionsChanged();
}

void RectTransform::setPivot(Vector2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    DimensionsChanged();
}

void RectTransform::setAnchoredPosition(Vector2 v) {
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    MarkDirty();
}

Vector2 RectTransform::anchoredPosition() const {
    return anchoredPosition_;
}

Vector3 RectTransform::anchoredPosition3D() const {
    EnsureFresh();
    return {anchoredPosition_.x, anchoredPosition_.y, LocalPositionRaw().z};
}

void RectTransform::setAnchoredPosition3D(Vector3 v) {
    // Only z is stored in the raw position: x and y there are overwritten from the anchored
    // position by the next refresh.
    Vector3 raw = LocalPositionRaw();
    raw.z = v.z;
    SetLocalPositionRaw(raw);
    anchoredPosition_ = {v.x, v.y};
    MarkDirty();
}

void RectTransform::setSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    DimensionsChanged();
}

Vector2 RectTransform::offsetMin() const {
    EnsureFresh();
    return anchoredPosition_ - Mul(sizeDelta_, pivot_);
}

void RectTransform::setOffsetMin(Vector2 v) {
    // Moves the lower-left corner and keeps the upper-right one in place. With size 100, pivot 0.5
    // and anchored position 0, offsetMin is -50; setting -30 gives an offset of 20, size 80 and
    // position 10, so offsetMax is still 10 + 40 = 50.
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Mul(offset, Vector2(1, 1) - pivot_);
    DimensionsChanged();
}

Vector2 RectTransform::offsetMax() const {
    EnsureFresh();
    return anchoredPosition_ + Mul(sizeDelta_, Vector2(1, 1) - pivot_);
}

void RectTransform::setOffsetMax(Vector2 v) {
    // The mirror case: the lower-left corner stays, so the pivot moves by its own fraction of the
    // growth, and not at all with a pivot of 0.
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Mul(offset, pivot_);
    DimensionsChanged();
}

Rect RectTransform::parentRect() const {
    // The parent's rect() refreshes the parent before answering, so a refresh climbs through the
    // rectangles above.
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return {};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // With anchors 0 and 1 and pivot 0.25, a parent starting at -100 and 200 wide puts the
    // reference at -100 + 200 * 0.25 = -50.
    const Vector2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return Vector2(parent.x, parent.y) + Mul(Vector2(parent.width, parent.height), anchor);
}

void RectTransform::RefreshDerivedLocal() const {
    const Rect parent = parentRect();
    // Uses the raw accessors because localPosition() calls EnsureFresh, which must not be
    // re-entered from here. Reading first also preserves z.
    Vector3 raw = LocalPositionRaw();
    // A parent 400 wide with anchors 0.25 and 0.75 and a sizeDelta of 20 gives 200 + 20 = 220; a
    // pivot of 0.5 then starts the rectangle at -110.
    const Vector2 size = Mul(Vector2(parent.width, parent.height), anchorMax_ - anchorMin_) + sizeDelta_;
    rect_ = Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    const Vector2 reference = AnchorReference(parent);
    raw.x = reference.x + anchoredPosition_.x;
    raw.y = reference.y + anchoredPosition_.y;
    SetLocalPositionRaw(raw);
}

Vector3 RectTransform::localPosition() const {
    EnsureFresh();
    return LocalPositionRaw();
}

void RectTransform::setLocalPosition(Vector3 position) {
    // Subtracts what RefreshDerivedLocal adds, so the next refresh arrives at the same x and y.
    const Vector2 reference = AnchorReference(parentRect());
    anchoredPosition_ = Vector2(position.x, position.y) - reference;
    SetLocalPositionRaw(position);
    MarkDirty();
}

Rect RectTransform::rect() const {
    EnsureFresh();
    return rect_;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.x, r.y, 0), Vector3(r.x, r.y + r.height, 0), Vector3(r.x + r.width, r.y + r.height, 0),
            Vector3(r.x + r.width, r.y, 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Affine2D& m = localToWorldMatrix();
    for (Vector3& c : corners)
        c = m.MultiplyPoint(c);
    return corners;
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    const auto c = GetWorldCorners();
    for (int i = 0; i < 4; ++i)
        corners[i] = c[static_cast<std::size_t>(i)];
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    const auto c = GetLocalCorners();
    for (int i = 0; i < 4; ++i)
        corners[i] = c[static_cast<std::size_t>(i)];
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parent = parentRect();
    const float parentSize = i == 0 ? parent.width : parent.height;
    const float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    // For a size of 300 in a parent 400 wide with a span of 0.5, sizeDelta becomes 300 - 200 =
    // 100. It holds for the parent's present size only.
    At(sizeDelta_, i) = size - parentSize * span;
    DimensionsChanged();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    At(anchorMin_, axis) = anchor;
    At(anchorMax_, axis) = anchor;
    At(sizeDelta_, axis) = size;
    const float pivot = axis == 0 ? pivot_.x : pivot_.y;
    // The pivot is placed, not the edge. Right edge, inset 10, size 100 and pivot 0.5 give -10 -
    // 50 = -60, which leaves the element's right side at -10 from the parent's.
    At(anchoredPosition_, axis) = end ? -inset - size * (1 - pivot) : inset + size * pivot;
    DimensionsChanged();
}

void RectTransform::ForceUpdateRectTransforms() {
    EnsureFresh();
    // The element is refreshed before its children, whose rectangles depend on it. This walk does
    // not descend below a child that is a plain transform.
    for (Transform* child : children())
        if (auto* rt = dynamic_cast<RectTransform*>(child))
            rt->ForceUpdateRectTransforms();
        else
            child->localToWorldMatrix();
}

void RectTransform::CopyFrom(const Transform& other) {
    Transform::CopyFrom(other);
    if (auto* r = dynamic_cast<const RectTransform*>(&other)) {
        anchorMin_ = r->anchorMin_;
        anchorMax_ = r->anchorMax_;
        pivot_ = r->pivot_;
        anchoredPosition_ = r->anchoredPosition_;
        sizeDelta_ = r->sizeDelta_;
    } else {
        // A plain transform's x and y become the anchored position: a fresh element sits on its
        // anchors, and with the default centre anchors and pivots the local position is unchanged.
        const Vector3 p = other.localPosition();
        anchoredPosition_ = {p.x, p.y};
    }
}

} // namespace engine
