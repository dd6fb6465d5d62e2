/*
 * Maps a pointer position on the track to a value and the value back to anchors for the fill and
 * the handle. A press or drag goes through UpdateDrag and setNormalizedValue to Set, where a
 * changed value is stored, drawn and then announced. The setters for range, rounding and direction
 * redraw on their own, since the picture can change while the value stays the same.
 */
#include "engine/ui/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventData.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
// Null when there is no rectangle or its parent is not a RectTransform; callers then skip that
// part.
RectTransform* ParentRect(RectTransform* rect) {
    if (!rect) return nullptr;
    return dynamic_cast<RectTransform*>(rect->parent());
}
float AxisValue(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetComponent(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
} // namespace

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range without raising onValueChanged. Set returns early when
    // nothing changes, so the visuals are refreshed separately.
    Set(value_, false);
    UpdateVisuals();
}

int Slider::axis() const {
    return (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
}

bool Slider::reverseValue() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::setFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::setDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::setMinValue(float value) {
    minValue_ = value;
    // Listeners hear of this only if the new bound moves the value. The redraw is needed either
    // way: with value 5 and max 10, raising min from 0 to 4 leaves 5 alone but moves its position
    // from 0.5 to about 0.17.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::setMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::setWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::value() const {
    return wholeNumbers_ ? std::round(value_) : value_;
}

float Slider::normalizedValue() const {
    // A range of almost zero width would divide by zero, so it counts as position 0. A reversed
    // range works: from 10 to 0, the value 2.5 gives (2.5 - 10) / (0 - 10) = 0.75.
    if (std::fabs(maxValue_ - minValue_) < 1e-6f) return 0;
    return std::clamp((value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float value) {
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(value, 0.0f, 1.0f));
}

float Slider::ClampValue(float input) const {
    // std::clamp needs its low bound first, and minValue_ may be larger than maxValue_.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    float v = std::clamp(input, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float input, bool sendCallback) {
    const float newValue = ClampValue(input);
    if (value_ == newValue) return;
    value_ = newValue;
    // Value and visuals are updated before the callback, so a listener that reads the slider sees
    // the new state.
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(newValue);
}

RectTransform* Slider::FillContainer() const {
    return ParentRect(fillRect_.Get());
}

RectTransform* Slider::HandleContainer() const {
    return ParentRect(handleRect_.Get());
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect_.Get(); fill && FillContainer()) {
        Vector2 anchorMin{0, 0};
        Vector2 anchorMax{1, 1};
        Image* image = fill->GetComponent<Image>();
        // A Filled image shows the value through its fill amount, so its rectangle keeps the full
        // 0..1 anchors.
        if (image && image->type() == Image::Type::Filled) {
            image->setFillAmount(n);
        } else if (reverseValue()) {
            // A reversed fill grows from the far end: at n = 0.25 it spans 0.75 to 1 along the
            // axis, where a forward one spans 0 to 0.25.
            SetComponent(anchorMin, a, 1 - n);
        } else {
            SetComponent(anchorMax, a, n);
        }
        fill->SetAnchors(anchorMin, anchorMax);
    }
    if (RectTransform* handle = handleRect_.Get(); handle && HandleContainer()) {
        Vector2 anchorMin{0, 0};
        Vector2 anchorMax{1, 1};
        const float at = reverseValue() ? 1 - n : n;
        // Both anchors meet at one point on the slider's axis, while the other axis stays
        // stretched over the track.
        SetComponent(anchorMin, a, at);
        SetComponent(anchorMax, a, at);
        handle->SetAnchors(anchorMin, anchorMax);
    }
}

bool Slider::MayDrag(const input::PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == input::InputButton::Left;
}

void Slider::UpdateDrag(const input::PointerEventData& eventData, const Camera* camera) {
    RectTransform* track = HandleContainer() ? HandleContainer() : FillContainer();
    if (!track) return;
    const Rect r = track->rect();
    const int a = axis();
    const float size = AxisValue(r.size(), a);
    if (size <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position, camera, local))
        return;
    // Measures from the track's corner instead of its pivot. On a track 200 wide whose rect starts
    // at -100, a local x of -50 becomes 50, so t is 0.25, or 0.2 with a grab offset of 10; a
    // reversed direction then uses 1 - t.
    local -= r.position();
    const float t = std::clamp((AxisValue(local, a) - AxisValue(offset_, a)) / size, 0.0f, 1.0f);
    setNormalizedValue(reverseValue() ? 1 - t : t);
}

void Slider::OnPointerDown(input::PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // Clears the grab point of the previous press. It stays zero unless the handle is hit, so a
    // press on the track puts the value right under the pointer.
    offset_ = {};
    RectTransform* handle = handleRect_.Get();
    if (handle && HandleContainer() &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position,
                                                           eventData.enterEventCamera())) {
        // Grabbed the handle: keep the grab point under the finger.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position,
                                                                     eventData.pressEventCamera(), local))
            offset_ = local;
    } else {
        UpdateDrag(eventData, eventData.pressEventCamera());
    }
}

void Slider::OnDrag(input::PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData, eventData.pressEventCamera());
}

void Slider::OnInitializePotentialDrag(input::PointerEventData& eventData) {
    // The value follows the finger from the first pixel.
    eventData.useDragThreshold = false;
}

} // namespace engine
