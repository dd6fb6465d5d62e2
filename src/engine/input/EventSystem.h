#pragma once
// The event system of one world: once per frame (PreUpdate, before scene operations) it takes the
// queued input events, updates the key state (Input) and the fingers (TouchInput), raycasts every
// pointer event against the UI and sends the handler calls (EventHandlers.h); then it tells the
// selected object that a frame passed (IUpdateSelectedHandler).
//
// Pointer rules:
//   - the hit is the top-most raycast-target graphic under the point (reverse draw order), skipping
//     inactive or disabled graphics, points outside a mask's clip rect, and graphics under a canvas
//     group that does not block raycasts;
//   - down goes to the nearest IPointerDownHandler from the hit upwards; the press object is that one,
//     or the nearest click handler when there is no down handler; the nearest IDragHandler becomes
//     the drag object and gets IInitializePotentialDragHandler at once;
//   - a drag begins once the pointer is pixelDragThreshold() away from where it was pressed; no
//     click follows it, and if the drag object is not the press object, the press object gets its
//     up at once;
//   - up goes to the press object, then a click when the up lands on the press's click handler and
//     no drag began, then the end of the drag;
//   - enter and exit follow the hit along the hierarchy; a finger (any pointer but 0) exits on up.
// It must be destroyed before its world and loop.
#include <map>
#include <vector>

#include "engine/input/EventData.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class World;
}

namespace engine::input {

class EventSystem {
public:
    // Runs before the world's scene operations, so a tap and the scene it opens see the same frame.
    static constexpr int kInputOrder = -100;
    // A second press on the same object within this many unscaled seconds counts up clickCount.
    static constexpr double kMultiClickTime = 0.3;

    // A new event system resets the global input state (keys, fingers, queued events).
    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The most recently made event system still alive; null when none.
    static EventSystem* current();
    // The event system of `world`; null when it has none.
    static EventSystem* ForWorld(const World& world);

    World& world() const { return world_; }

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object (IDeselectHandler) and selects the new one (ISelectHandler).
    // Ignored while a selection change is being sent.
    void SetSelectedGameObject(GameObject* selected);
    bool alreadySelecting() const { return selecting_; }

    // Whether the pointer is over a raycast target of the UI (pointer 0: the mouse or first finger).
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // Every raycast target under a screen point, top-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    // The top-most one (invalid when none).
    RaycastResult Raycast(Vector2 screenPosition) const;

    // Pixels a pointer must move from its press before a drag begins: 10 at 160 dpi, scaled by the
    // screen's dpi, unless set.
    int pixelDragThreshold() const;
    void setPixelDragThreshold(int pixels) { dragThresholdOverride_ = pixels; }

    // The state of a pointer the system has seen; null otherwise.
    const PointerEventData* GetPointerData(int pointerId) const;

    // Handles one frame's queued events now (the loop hook calls it once per frame).
    void Process();

private:
    void HandlePointer(const InputEvent& event);
    void HandleScroll(const InputEvent& event);
    PointerEventData& Pointer(int id);
    void UpdateRaycast(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void Press(PointerEventData& data);
    void Drag(PointerEventData& data);
    void Release(PointerEventData& data, bool cancelled);
    void DeselectIfSelectionChanged(GameObject* hit);
    double Now() const;

    World& world_;
    EventSystem* previous_;
    int hookId_ = -1;
    std::map<int, PointerEventData> pointers_;
    std::map<int, ObjectRef<GameObject>> lastPress_;
    std::map<int, bool> pressed_;
    ObjectRef<GameObject> selected_;
    bool selecting_ = false;
    int dragThresholdOverride_ = -1;
};

} // namespace engine::input
