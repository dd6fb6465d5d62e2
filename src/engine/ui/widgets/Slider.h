#pragma once
// A value between minValue and maxValue picked by dragging along a track. The fill rectangle
// stretches from the track's start to the value (or, when it holds a Filled image, the image's fill
// amount shows it); the handle is anchored at the value. Pressing anywhere on the track jumps there;
// pressing the handle keeps the grab point under the finger. The track is the handle's parent (else
// the fill's parent).
#include "core/events/Event.h"
#include "engine/input/EventHandlers.h"
#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class Camera;
class Image;
class RectTransform;

class Slider : public Selectable, public input::IDragHandler, public input::IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;

    core::Event<float> onValueChanged;

    RectTransform* fillRect() const { return fillRect_.Get(); }
    void setFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void setHandleRect(RectTransform* rect);

    Direction direction() const { return direction_; }
    void setDirection(Direction direction);
    float minValue() const { return minValue_; }
    void setMinValue(float value);
    float maxValue() const { return maxValue_; }
    void setMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool value);

    // Clamped to min..max, rounded with wholeNumbers.
    float value() const;
    void setValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as 0..1 between min and max.
    float normalizedValue() const;
    void setNormalizedValue(float value);

    void OnPointerDown(input::PointerEventData& eventData) override;
    void OnDrag(input::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(input::PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    int axis() const;
    bool reverseValue() const;
    float ClampValue(float input) const;
    void Set(float input, bool sendCallback);
    void UpdateVisuals();
    bool MayDrag(const input::PointerEventData& eventData) const;
    void UpdateDrag(const input::PointerEventData& eventData, const Camera* camera);
    RectTransform* FillContainer() const;
    RectTransform* HandleContainer() const;

    ObjectRef<RectTransform> fillRect_;
    ObjectRef<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Vector2 offset_;
};

} // namespace engine
