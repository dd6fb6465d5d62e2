#pragma once
// A scroll view: a content rectangle dragged (or wheel-scrolled) inside a viewport along the
// enabled axes.
//   movementType  Unrestricted: the content goes anywhere; Elastic: it may be pulled past the
//                 edges with growing resistance and springs back (elasticity: seconds); Clamped: it
//                 stops at the edges
//   inertia       after a drag the content keeps moving, slowing by decelerationRate per second
// Normalized positions run 0..1 per axis: 0 shows the left or bottom end, 1 the right or top end.
// onValueChanged reports the normalized position whenever the content moved (drag, inertia, code),
// once per frame in LateUpdate, where movement runs on the loop's unscaled time. The drag handlers
// are virtual so a derived view (a looping one) can take the drag over and pass it on.
// The content is expected to be a child of the viewport (unscaled), as built in the usual way.
// A drag that starts across the view's scrolling axes (sideways on a list that scrolls up and down)
// goes to the nearest drag handler above the view instead, so a list inside a pager still pages.
#include "core/events/Event.h"
#include "engine/input/EventHandlers.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public input::IInitializePotentialDragHandler,
                   public input::IBeginDragHandler,
                   public input::IDragHandler,
                   public input::IEndDragHandler,
                   public input::IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;

    core::Event<Vector2> onValueChanged;

    RectTransform* content() const { return content_.Get(); }
    void setContent(RectTransform* content) { content_ = content; }
    // The visible area; the scroll view's own rectangle when unset.
    RectTransform* viewport() const { return viewport_.Get(); }
    void setViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void setVertical(bool value) { vertical_ = value; }
    MovementType movementType() const { return movementType_; }
    void setMovementType(MovementType type) { movementType_ = type; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void setInertia(bool value) { inertia_ = value; }
    // The fraction of the speed left after one second of gliding.
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float rate) { decelerationRate_ = rate; }
    // Canvas units per wheel step.
    float scrollSensitivity() const { return scrollSensitivity_; }
    void setScrollSensitivity(float value) { scrollSensitivity_ = value; }

    // Canvas units per second.
    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void setNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    RectTransform& viewRect() const;
    bool IsActive() const;

    void OnInitializePotentialDrag(input::PointerEventData& eventData) override;
    void OnBeginDrag(input::PointerEventData& eventData) override;
    void OnDrag(input::PointerEventData& eventData) override;
    void OnEndDrag(input::PointerEventData& eventData) override;
    void OnScroll(input::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    virtual void SetContentAnchoredPosition(Vector2 position);
    virtual void SetNormalizedPosition(float value, int axis);
    // The content's and the view's bounds in the view's local space.
    void UpdateBounds() const;
    // How far the content must move to be back inside its limits after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    const Rect& viewBounds() const { return viewBounds_; }
    const Rect& contentBounds() const { return contentBounds_; }

private:
    Rect GetContentBounds() const;
    void EnsureLayoutHasRebuilt();
    // Hands a drag across the view's axes to the drag handler above; true when one took it.
    bool PassDragToParent(input::PointerEventData& eventData);
    void UpdatePrevData();

    ObjectRef<RectTransform> content_;
    ObjectRef<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;

    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    bool layoutRebuilt_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    mutable Rect viewBounds_;
    mutable Rect contentBounds_;
    Vector2 prevPosition_;
    Rect prevContentBounds_;
    Rect prevViewBounds_;
};

} // namespace engine
