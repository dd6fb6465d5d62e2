#pragma once
// Tells which way a drag over a list was flicked: 1 for a drag to the left, -1 to the right, 0 for
// anything else (too short, or more up and down than sideways). It sits on the list's own object and
// ignores a drag that starts while the list is still gliding or tweening. Whoever sets
// OnFlickDetected hears every result, 0 included; with none set a drag is only measured.
#include <functional>

#include "engine/input/EventHandlers.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class ScrollRect;
}

namespace screens {

class FlickDetector : public engine::Component,
                      public engine::input::IBeginDragHandler,
                      public engine::input::IEndDragHandler {
public:
    // Sideways movement a flick must exceed, in pixels.
    static constexpr float kMinimumDistance = 10;

    std::function<void(int)> OnFlickDetected;

    // The direction of a drag that moved by `moved` (pixels).
    static int FlickDirection(engine::Vector2 moved);

    void OnBeginDrag(engine::input::PointerEventData& eventData) override;
    void OnEndDrag(engine::input::PointerEventData& eventData) override;
    bool IsDragging() const { return _isDragging; }

private:
    // The list view on this object: gliding after a drag, or its content in a tween.
    bool ListIsMoving();

    engine::ObjectRef<engine::ScrollRect> listView_;
    bool listViewLookedUp_ = false;
    bool _isDragging = false;
    engine::Vector2 _dragStartPosition;
};

} // namespace screens
