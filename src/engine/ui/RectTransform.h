#pragma once
// The transform of a UI element: a rectangle placed against its parent's rectangle.
//   anchorMin/anchorMax  fractions of the parent's rectangle the corners are anchored to (equal: a
//                        point anchor; apart: the element stretches with the parent)
//   pivot                the fraction of the element's own rectangle it is positioned and rotated by
//   anchoredPosition     the pivot's offset from the anchor reference point (the anchors' point
//                        picked by the pivot)
//   sizeDelta            the size beyond the anchored span: the size itself for point anchors
// Units are canvas units; y grows upwards. The local position follows from these and the parent's
// rectangle (a parent that is not a rectangle counts as a zero rectangle at its origin); setting the
// local position moves the anchored position to match. Add with AddComponent<RectTransform>(): the
// replaced transform's local x and y become the anchored position (z, rotation and scale are kept).
#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    // The anchored position is kept, so the rectangle moves around the new pivot.
    void setPivot(Vector2 v);

    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 v);
    void setAnchoredPositionX(float x) { setAnchoredPosition({x, anchoredPosition_.y}); }
    void setAnchoredPositionY(float y) { setAnchoredPosition({anchoredPosition_.x, y}); }
    // With the local z.
    Vector3 anchoredPosition3D() const;
    void setAnchoredPosition3D(Vector3 v);

    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 v);
    // The lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    void setOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void setOffsetMax(Vector2 v);

    // The rectangle in local space: its origin is the pivot.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    void GetLocalCorners(Vector3 (&corners)[4]) const;

    // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge and places the element `inset` from it with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Recomputes the rectangles and positions of this element and its children now (they are
    // otherwise recomputed on first use after a change).
    void ForceUpdateRectTransforms();

    Vector3 localPosition() const override;
    void setLocalPosition(Vector3 position) override;
    void CopyFrom(const Transform& other) override;

    // The parent's rectangle in the parent's local space (zero when the parent is not a rectangle).
    Rect parentRect() const;
    // Bumped whenever this element's rectangle may have changed size or anchoring; layout watches it.
    unsigned dimensionsVersion() const { return dimensionsVersion_; }

protected:
    void RefreshDerivedLocal() const override;

private:
    Vector2 AnchorReference(const Rect& parent) const;
    void DimensionsChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    mutable Rect rect_{-50, -50, 100, 100};
    unsigned dimensionsVersion_ = 0;
};

} // namespace engine
