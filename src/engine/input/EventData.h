#pragma once
// What a handler is told about the event it receives.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Camera;
}

namespace engine::input {

class EventSystem;

// The top-most graphic under a point, as the event system found it.
struct RaycastResult {
    ObjectRef<GameObject> gameObject;
    Vector2 screenPosition;
    int sortingOrder = 0; // of the graphic's canvas
    int depth = 0;        // place in draw order; higher is drawn later (on top)
    // The camera of the hit graphic's canvas, for screen conversions; null for an overlay canvas.
    ObjectRef<Camera> eventCamera;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
    virtual ~BaseEventData() = default;

    // A handler may mark the event as dealt with; the dispatch resets it before each event.
    void Use() { used = true; }
    void Reset() { used = false; }

    EventSystem* eventSystem = nullptr;
    bool used = false;
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    int pointerId = 0;
    Vector2 position;      // screen pixels, origin bottom-left
    Vector2 delta;         // movement since the last event of this pointer
    Vector2 pressPosition; // where the current press began
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;

    ObjectRef<GameObject> pointerEnter;         // the object under the pointer (raycast hit)
    ObjectRef<GameObject> pointerPress;         // the object that took the press (a down handler)
    ObjectRef<GameObject> rawPointerPress;      // the object the press hit, handler or not
    ObjectRef<GameObject> pointerClick;         // the object that would take a click
    ObjectRef<GameObject> pointerDrag;          // the object that takes drag events
    std::vector<ObjectRef<GameObject>> hovered; // pointerEnter and the ancestors it entered

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = -1; // unscaled time of the last press

    // The cameras of the canvases the pointer is over now and was pressed on (null: overlay).
    const Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.Get(); }
    const Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.Get(); }

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
};

} // namespace engine::input
