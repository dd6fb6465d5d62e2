/*
 * Measures a drag from its first to its last pointer position and hands the direction to one
 * callback. The begin handler stores the start point and raises a flag, and the end handler works
 * only while that flag is up, so a drag refused at its start reports nothing when it ends.
 */
#include "screens/home/FlickDetector.h"

#include <cmath>

#include "engine/input/EventData.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace screens {

int FlickDetector::FlickDirection(engine::Vector2 moved) {
    const float across = std::fabs(moved.x);
    // Ties count as no flick: (10, 0) and (30, 30) both give 0, while (-30, 5) gives 1.
    if (across <= kMinimumDistance || across <= std::fabs(moved.y)) return 0;
    return moved.x < 0 ? 1 : -1;
}

bool FlickDetector::ListIsMoving() {
    // The flag, not the reference, marks the lookup as done, so an object without a ScrollRect is
    // searched only once.
    if (!listViewLookedUp_) {
        listViewLookedUp_ = true;
        listView_ = GetComponent<engine::ScrollRect>();
    }
    auto* list = listView_.Get();
    if (!list) return false;
    if (list->velocity() != engine::Vector2{}) return true;
    auto* content = list->content();
    return content && engine::Tween::IsTweening(engine::TweenId(content));
}

void FlickDetector::OnBeginDrag(engine::input::PointerEventData& eventData) {
    if (ListIsMoving()) return;
    _isDragging = true;
    _dragStartPosition = eventData.position;
}

void FlickDetector::OnEndDrag(engine::input::PointerEventData& eventData) {
    if (!_isDragging) return;
    _isDragging = false;
    const int direction = FlickDirection(eventData.position - _dragStartPosition);
    if (OnFlickDetected) OnFlickDetected(direction);
}

} // namespace screens
