/*
 * Scrolls by changing the content's anchored position, with all limits worked out in the view's
 * local space. UpdateBounds caches the two rectangles, CalculateOffset says how far the content is
 * from its limits, and SetContentAnchoredPosition applies a move on the enabled axes. The pointer
 * handlers move the content as events arrive; LateUpdate then springs it back or lets it glide,
 * measures the drag speed and reports changes since the last saved state. The cached bounds go
 * stale when layout or other code moves things, so UpdateBounds has to run before they are used.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/EventData.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/loop/FrameLoop.h"
#include "engine/math/SmoothDamp.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// Picks a component by axis number, 0 for x and 1 for y, so both axes can share the same code.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Pulling past an edge moves the content less and less, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    const float sign = overStretching < 0 ? -1.0f : 1.0f;
    // Keeps the sign of the pull. In a view of 400, a pull of 200 gives about 86 and one of 400
    // about 142.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

// The tolerance is a millionth of the larger value, but at least 0.00001 so that values near zero
// can still match.
bool Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-5f);
}

} // namespace

RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.Get()) return *v;
    // The reference cast throws std::bad_cast if the object's own transform isn't a RectTransform.
    return dynamic_cast<RectTransform&>(transform());
}

bool ScrollRect::IsActive() const {
    // Includes the content, so handlers that pass this check may use content_ without testing it
    // again.
    return isActiveAndEnabled() && content_;
}

void ScrollRect::OnEnable() {
    layoutRebuilt_ = false;
}

void ScrollRect::OnDisable() {
    // After this, OnDrag does nothing until a new drag begins.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

void ScrollRect::EnsureLayoutHasRebuilt() {
    if (layoutRebuilt_) return;
    // Set before the update, so a call that leads back here returns instead of recursing.
    layoutRebuilt_ = true;
    Canvas::ForceUpdateCanvases();
}

Rect ScrollRect::GetContentBounds() const {
    RectTransform* content = content_.Get();
    if (!content) return {};
    const RectTransform& view = viewRect();
    const auto corners = content->GetWorldCorners();
    // Starts from the opposite extremes so that the first corner replaces both. The upper one
    // needs lowest(), as min() is the smallest positive float.
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vector3& corner : corners) {
        const Vector3 p = view.InverseTransformPoint(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return Rect::MinMax(min.x, min.y, max.x, max.y);
}

void ScrollRect::UpdateBounds() const {
    viewBounds_ = viewRect().rect();
    contentBounds_ = GetContentBounds();
    RectTransform* content = content_.Get();
    if (!content) return;
    // Content smaller than the view is treated as view-sized, placed by its pivot, so it rests
    // against the start, the middle or the end as its pivot says.
    Vector2 size = contentBounds_.size();
    Vector2 centre = contentBounds_.center();
    const Vector2 pivot = content->pivot();
    const Vector2 excess = viewBounds_.size() - size;
    if (excess.x > 0) {
        // For a view from -200 to 200 and content from -200 to 100 with pivot 0, the excess is 100
        // and the centre moves from -50 to 0. The bounds then match the view, so content resting
        // at the left needs no correction.
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.width;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.height;
    }
    contentBounds_ = Rect(centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y);
}

// UpdateBounds makes the content at least as large as the view, so on each axis a gap can open at
// one side only. With the view from -200 to 200 and content from -180 to 620, the gap is on the
// left and the offset is -20. Gaps up to 0.001 count as none, which lets LateUpdate compare the
// result with zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min();
    Vector2 max = contentBounds_.max();
    if (horizontal_) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = viewBounds_.xMax() - max.x;
        const float minOffset = viewBounds_.xMin() - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = viewBounds_.yMax() - max.y;
        const float minOffset = viewBounds_.yMin() - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    // A disabled axis keeps its present coordinate whatever the caller asks for.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) {
        content->setAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(input::PointerEventData& eventData) {
    if (eventData.button != input::InputButton::Left) return;
    // Pressing on gliding content stops it, even if no drag follows.
    velocity_ = {};
}

bool ScrollRect::PassDragToParent(input::PointerEventData& eventData) {
    const Vector2 moved = eventData.position - eventData.pressPosition;
    // An exact diagonal counts as vertical. A move of (30, 10) on a list that only scrolls up and
    // down is along x, so it is offered to the parent.
    const bool alongX = std::fabs(moved.x) > std::fabs(moved.y);
    if (alongX ? horizontal_ : vertical_) return false;
    Transform* parent = transform().parent();
    GameObject* handler = parent ? input::ExecuteEvents::GetEventHandler<input::IBeginDragHandler>(&parent->gameObject())
                                 : nullptr;
    // With nobody above to take it, this view keeps the drag.
    if (!handler) return false;
    eventData.pointerDrag = handler;
    // The handler gets both calls in the usual order, so a ScrollRect above first stops its glide
    // and then starts dragging. This view's own dragging_ stays false.
    input::ExecuteEvents::Execute<input::IInitializePotentialDragHandler>(
        handler, [&](input::IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(eventData); });
    input::ExecuteEvents::Execute<input::IBeginDragHandler>(
        handler, [&](input::IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
    return true;
}

void ScrollRect::OnBeginDrag(input::PointerEventData& eventData) {
    if (eventData.button != input::InputButton::Left || !IsActive()) return;
    if (PassDragToParent(eventData)) return;
    UpdateBounds();
    pointerStartLocalCursor_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        viewRect(), eventData.position, eventData.pressEventCamera(), pointerStartLocalCursor_);
    // OnDrag measures from these two start points instead of adding up steps, so resistance at an
    // edge doesn't shift the content against the finger for the rest of the drag.
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(input::PointerEventData& eventData) {
    if (!dragging_ || eventData.button != input::InputButton::Left || !IsActive()) return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                  eventData.pressEventCamera(), localCursor))
        return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (localCursor - pointerStartLocalCursor_);
    // Where the finger would put the content, then back inside the limits...
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    // ...or, elastic, only part of the way back.
    if (movementType_ == MovementType::Elastic) {
        // Pulled 20 past the left edge of a 400 wide view, the offset is -20. The line above put
        // the content back at the edge; RubberDelta gives about -10.7, so it ends up 10.7 past it.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(input::PointerEventData& eventData) {
    if (eventData.button != input::InputButton::Left) return;
    // The velocity is kept, and LateUpdate glides on with it.
    dragging_ = false;
}

void ScrollRect::OnScroll(input::PointerEventData& eventData) {
    if (!IsActive()) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // The wheel's up moves the content down, showing what is above.
    delta.y *= -1;
    // A view with one axis takes the stronger of the two wheel directions, so a sideways wheel
    // also scrolls a vertical list.
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (eventData.IsScrolling()) scrolling_ = true;
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // An elastic view may be wheeled past its edge here; LateUpdate brings it back.
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float deltaTime = static_cast<float>(gameObject().world().loop().clock().unscaledDeltaTime());
    const Vector2 offset = CalculateOffset({});
    // The drag speed below divides by the frame time, so frames of zero length skip all movement.
    if (deltaTime > 0) {
        if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
            Vector2 position = content->anchoredPosition();
            // Each axis is handled by itself: one can spring back while the other still glides.
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType_ == MovementType::Elastic && At(offset, axis) != 0) {
                    // Spring back to the edge.
                    float speed = At(velocity_, axis);
                    float smoothTime = elasticity_;
                    // In a frame with wheel input the spring is three times slower, so it works
                    // less against the wheel.
                    if (scrolling_) smoothTime *= 3.0f;
                    // SmoothDamp starts from the present speed and updates it, so a glide that
                    // crosses the edge runs smoothly into the spring.
                    At(position, axis) = SmoothDamp(At(content->anchoredPosition(), axis),
                                                    At(content->anchoredPosition(), axis) + At(offset, axis),
                                                    speed, smoothTime, deltaTime);
                    if (std::fabs(speed) < 1) speed = 0;
                    At(velocity_, axis) = speed;
                } else if (inertia_) {
                    // The power makes the slowing independent of the frame rate: at 0.135, a speed
                    // of 1000 is 135 after one second, whether in 30 steps or 60.
                    At(velocity_, axis) *= std::pow(decelerationRate_, deltaTime);
                    // Decay alone would never reach zero, so speeds below 1 unit per second are
                    // cut off.
                    if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                    At(position, axis) += At(velocity_, axis) * deltaTime;
                } else {
                    At(velocity_, axis) = 0;
                }
            }
            if (movementType_ == MovementType::Clamped) {
                const Vector2 back = CalculateOffset(position - content->anchoredPosition());
                position += back;
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_) {
            // The speed of the drag, smoothed over about a tenth of a second.
            const Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / deltaTime;
            // At 60 frames per second the velocity moves a sixth of the way to the new value;
            // frames of a tenth of a second or longer take it whole.
            velocity_ = velocity_ + (newVelocity - velocity_) * std::min(deltaTime * 10, 1.0f);
        }
    }
    // A resize of the view or the content is reported too, even if the content didn't move. The
    // state is saved after the event, so a move that a handler makes through setNormalizedPosition
    // raises no event of its own.
    if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        content->anchoredPosition() != prevPosition_) {
        onValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
    // Cleared last, because the spring above still needs it.
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    RectTransform* content = content_.Get();
    prevPosition_ = content ? content->anchoredPosition() : Vector2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    // Nothing is hidden on this axis, so the division below would be by zero; the answer is just
    // one end or the other.
    if (contentBounds_.width <= viewBounds_.width || Approximately(contentBounds_.width, viewBounds_.width))
        return viewBounds_.xMin() > contentBounds_.xMin() ? 1.0f : 0.0f;
    // Content 1000 wide in a view of 400 hides 600; if it starts 150 to the left of the view, the
    // result is 0.25.
    return (viewBounds_.xMin() - contentBounds_.xMin()) / (contentBounds_.width - viewBounds_.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    if (contentBounds_.height <= viewBounds_.height ||
        Approximately(contentBounds_.height, viewBounds_.height))
        return viewBounds_.yMin() > contentBounds_.yMin() ? 1.0f : 0.0f;
    return (viewBounds_.yMin() - contentBounds_.yMin()) / (contentBounds_.height - viewBounds_.height);
}

void ScrollRect::setNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// The reverse of the two getters: with 600 hidden and a value of 0.25, the content's start goes
// 150 before the view's. The value isn't clamped, so one outside 0..1 puts the content past its
// edge.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float hiddenLength = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    const float contentMin = At(viewBounds_.min(), axis) - value * hiddenLength;
    Vector2 position = content->anchoredPosition();
    const float newPosition = At(position, axis) + contentMin - At(contentBounds_.min(), axis);
    // A change of 0.01 or less is ignored and leaves the velocity as it was.
    if (std::fabs(At(position, axis) - newPosition) > 0.01f) {
        At(position, axis) = newPosition;
        // Written directly and not through SetContentAnchoredPosition, so code can also place the
        // content on an axis that is disabled for the user.
        content->setAnchoredPosition(position);
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

} // namespace engine
