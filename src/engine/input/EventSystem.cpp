/*
 * Turns the frame's queued input into handler calls on scene objects. A hook in the world's loop
 * runs Process, which takes the queued events, updates the record kept for each pointer, raycasts
 * at its position and sends enter, exit, press, drag, release and scroll calls from there. A press
 * stores its target objects in that record; later moves and the release work from those stored
 * objects, and the release clears them for the next press. Selection is separate from the
 * pointers: a system has one selected object, which is told about each frame after the input.
 */
#include "engine/input/EventSystem.h"

#include <cmath>
#include <utility>

#include "core/log/Log.h"
#include "engine/app/Screen.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/TouchInput.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/World.h"

namespace engine::input {
namespace {
// The most recently built system still in place; each one remembers its predecessor so that its
// destructor can put it back.
EventSystem* g_current = nullptr;

std::map<const World*, EventSystem*>& Registry() {
    static std::map<const World*, EventSystem*> registry;
    return registry;
}

GameObject* ParentOf(GameObject* o) {
    if (!o || o->IsDestroyed()) return nullptr;
    Transform* parent = o->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

// Looks ahead to the next event of the same pointer, passing over scrolls and other pointers. With
// Move, Move, Down from one pointer, the first Move is dropped but the second is kept, so the
// position is up to date before the press.
bool IsSupersededMove(const std::vector<InputEvent>& events, std::size_t i) {
    const InputEvent& e = events[i];
    if (e.kind != InputEvent::Kind::Pointer || e.phase != PointerPhase::Move) return false;
    for (std::size_t j = i + 1; j < events.size(); ++j) {
        const InputEvent& next = events[j];
        if (next.kind == InputEvent::Kind::Pointer && next.pointerId == e.pointerId)
            return next.phase == PointerPhase::Move;
    }
    return false;
}

// The nearest object that is an ancestor of both, where an object counts as its own ancestor. Null
// when either is null or they share no root.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = ParentOf(x))
        for (GameObject* y = b; y; y = ParentOf(y))
            if (x == y) return x;
    return nullptr;
}

} // namespace

EventSystem::EventSystem(World& world) : world_(world), previous_(g_current) {
    if (Registry().count(&world))
        core::Log::Warning("A world got a second event system; the newer one takes over its input");
    Registry()[&world] = this;
    g_current = this;
    // The queue and the polled input state are shared by all systems, so they are emptied here to
    // keep input from before this system out of its first frame.
    InputEvents::Clear();
    Input::Clear();
    TouchInput::ResetFingers();
    hookId_ = world.loop().AddHook(LoopStage::PreUpdate, kInputOrder, [this] { Process(); });
}

EventSystem::~EventSystem() {
    world_.loop().RemoveHook(hookId_);
    auto it = Registry().find(&world_);
    // A newer system for the same world may have taken the entry over; erasing it then would cut
    // that system off from ForWorld.
    if (it != Registry().end() && it->second == this) Registry().erase(it);
    if (g_current == this) g_current = previous_;
    TouchInput::ResetFingers();
}

EventSystem* EventSystem::current() {
    return g_current;
}

EventSystem* EventSystem::ForWorld(const World& world) {
    auto it = Registry().find(&world);
    return it == Registry().end() ? nullptr : it->second;
}

double EventSystem::Now() const {
    return world_.loop().clock().unscaledTime();
}

// The threshold is 10 pixels at 160 dpi and grows with density: 320 dpi gives 20 and 480 gives 30.
// A dpi that is not positive counts as 160. An override of 0 or more wins, so 0 is a valid
// setting.
int EventSystem::pixelDragThreshold() const {
    if (dragThresholdOverride_ >= 0) return dragThresholdOverride_;
    const float dpi = Screen::dpi() > 0 ? Screen::dpi() : 160.0f;
    return static_cast<int>(std::lround(10.0f * dpi / 160.0f));
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    return data && data->pointerEnter;
}

RaycastResult EventSystem::Raycast(Vector2 screenPosition) const {
    auto all = RaycastAll(screenPosition);
    return all.empty() ? RaycastResult{} : all.front();
}

// Tells the old object, switches, then tells the new one. During OnDeselect the old object is
// still the selected one; during OnSelect the new one already is. A handler that calls this again
// is refused with a logged error, because the outer change would otherwise be overwritten or sent
// out of order.
void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (selecting_) {
        core::Log::Error("Attempting to select an object while a selection change is being sent");
        return;
    }
    if (selected_.Get() == selected) return;
    selecting_ = true;
    BaseEventData data(this);
    ExecuteEvents::Execute<IDeselectHandler>(selected_.Get(),
                                             [&](IDeselectHandler& h) { h.OnDeselect(data); });
    selected_ = selected;
    data.Reset();
    ExecuteEvents::Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(data); });
    selecting_ = false;
}

void EventSystem::Process() {
    Input::BeginFrame();
    TouchInput::BeginFrame(world_.loop().clock().unscaledDeltaTime());
    // The events are held in a local list, so what handlers do to the queue cannot disturb the
    // loop.
    const std::vector<InputEvent> events = InputEvents::TakeFrame();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent& e = events[i];
        // A move followed by another move of the same pointer adds nothing the later one does not
        // (its delta covers both), and each costs a raycast.
        if (IsSupersededMove(events, i)) continue;
        Input::Apply(e);
        if (e.kind == InputEvent::Kind::Pointer)
            HandlePointer(e);
        else if (e.kind == InputEvent::Kind::Scroll)
            HandleScroll(e);
    }
    // Read after the events, so an object selected by this frame's input gets its first update in
    // the same frame.
    if (GameObject* selected = selected_.Get()) {
        BaseEventData data(this);
        ExecuteEvents::Execute<IUpdateSelectedHandler>(
            selected, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    }
}

PointerEventData& EventSystem::Pointer(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        it = pointers_.emplace(id, PointerEventData(this)).first;
        it->second.pointerId = id;
    }
    return it->second;
}

void EventSystem::UpdateRaycast(PointerEventData& data) {
    data.pointerCurrentRaycast = Raycast(data.position);
}

// Moves one pointer through its press cycle. The raycast and the enter and exit calls come before
// the press or drag, so handlers see the current hit and an object has been entered before it is
// pressed. TouchInput is also told whether the pointer is over an object.
void EventSystem::HandlePointer(const InputEvent& e) {
    PointerEventData& data = Pointer(e.pointerId);
    data.Reset();
    bool& pressed = pressed_[e.pointerId];
    switch (e.phase) {
    case PointerPhase::Down:
        if (pressed) {
            // The platform lost the lift: close that press without a click first.
            UpdateRaycast(data);
            Release(data, true);
            pressed = false;
        }
        // The jump from the last known position to a new press is not movement, so it must not
        // count as a drag.
        data.delta = {};
        data.position = e.position;
        UpdateRaycast(data);
        HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
        TouchInput::HandlePointer(e, data.pointerCurrentRaycast.isValid());
        Press(data);
        pressed = true;
        break;
    case PointerPhase::Move:
        data.delta = e.position - data.position;
        data.position = e.position;
        UpdateRaycast(data);
        HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
        TouchInput::HandlePointer(e, data.pointerCurrentRaycast.isValid());
        if (pressed) Drag(data);
        break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
        // Lifting at (104, 50) after a move to (100, 50) gives a delta of (4, 0), so Drag below
        // still has movement to send. Lifting in the same place gives zero and Drag returns at
        // once.
        data.delta = e.position - data.position;
        data.position = e.position;
        UpdateRaycast(data);
        if (pressed) {
            // The last stretch of movement still drags.
            HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
            Drag(data);
            data.Reset();
            Release(data, e.phase == PointerPhase::Cancel);
            pressed = false;
        }
        TouchInput::HandlePointer(e, data.pointerCurrentRaycast.isValid());
        // A finger leaves the screen; the mouse stays where it is and keeps hovering.
        if (e.pointerId != 0)
            HandleEnterExit(data, nullptr);
        else
            HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
        break;
    }
}

// Scrolling belongs to pointer 0, the mouse. It also updates that pointer's position and hover, so
// the next move measures its delta from here.
void EventSystem::HandleScroll(const InputEvent& e) {
    PointerEventData& data = Pointer(0);
    data.Reset();
    data.delta = e.position - data.position;
    data.position = e.position;
    data.scrollDelta = e.scrollDelta;
    UpdateRaycast(data);
    HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
    GameObject* target = data.pointerCurrentRaycast.gameObject.Get();
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
    // Cleared after the dispatch so that IsScrolling does not stay true for the pointer's later
    // events.
    data.scrollDelta = {};
}

// Sends exits and enters only for the part of the hierarchy that changed. Going from button A to
// its sibling B under one panel, A gets an exit and B an enter, while the panel hears nothing.
// With no object entered before, the enters run from the new object up to the root. With no new
// object, everything in the hovered list is exited.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    if (!newEnter || !data.pointerEnter) {
        // Leave everything that was entered.
        auto hovered = std::move(data.hovered);
        data.hovered.clear();
        for (auto& h : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(
                h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter) return;

    GameObject* commonRoot = FindCommonRoot(data.pointerEnter.Get(), newEnter);
    for (GameObject* t = data.pointerEnter.Get(); t && t != commonRoot; t = ParentOf(t)) {
        ExecuteEvents::Execute<IPointerExitHandler>(t,
                                                    [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        // Also drops references whose object no longer exists.
        std::erase_if(data.hovered, [t](const ObjectRef<GameObject>& h) { return !h || h.Get() == t; });
    }
    data.pointerEnter = newEnter;
    for (GameObject* t = newEnter; t && t != commonRoot; t = ParentOf(t)) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
        data.hovered.emplace_back(t);
    }
}

// Compares the object that would handle selection, not the hit itself, so pressing a child of the
// selected object keeps the selection. It only deselects; selecting something new is left to the
// handlers.
void EventSystem::DeselectIfSelectionChanged(GameObject* hit) {
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    if (selectHandler != selected_.Get()) SetSelectedGameObject(nullptr);
}

// Starts a press: resets the click and drag state, sends the down event and stores who gets the
// later up, click and drag calls. Deselection comes before the down event, so an object that
// selects itself in OnPointerDown stays selected.
void EventSystem::Press(PointerEventData& data) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    DeselectIfSelectionChanged(hit);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Without a down handler, the click handler stands in as the pressed object, so it still gets
    // the up event and its repeated clicks are counted.
    if (!pressed) pressed = clickHandler;

    const double now = Now();
    ObjectRef<GameObject>& last = lastPress_[data.pointerId];
    // Time is measured from press to press, and the object must be the one the last release
    // stored. Three quick presses on one object count 1, 2, 3; a press elsewhere or a late one
    // starts again at 1. The null check keeps two presses on nothing from matching.
    if (pressed && last.Get() == pressed && now - data.clickTime < kMultiClickTime)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;

    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    data.pointerClick = clickHandler;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (GameObject* drag = data.pointerDrag.Get()) {
        // Runs after useDragThreshold was set to true, so a handler can turn it off here and have
        // the drag begin with the first movement.
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

// Begins the drag once the pointer is far enough from where it was pressed, then sends a drag
// event for each movement. Begin and the first drag come from the same call.
void EventSystem::Drag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold());
        // Compares squares to avoid a root, and reaching the threshold exactly is enough: with 10
        // pixels, a move of (6, 8) gives 36 + 64 = 100 and begins the drag.
        const bool far = (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
        if (data.useDragThreshold && !far) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // A press that turned into a drag is not a click, whoever takes the drag.
        data.eligibleForClick = false;
    }
    // When another object takes the drag, such as a list around a pressed button, the pressed one
    // gets its up event now. Clearing pointerPress keeps it from being sent again on the next
    // movement or at the release.
    if (data.pointerPress.Get() != drag) {
        if (GameObject* press = data.pointerPress.Get())
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    data.Reset();
    // The begin-drag handler may have destroyed or disabled the drag object.
    if (GameObject* target = data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Ends a press in a fixed order: up, click, end of drag. A cancelled press loses only its click;
// the up and end-drag calls still go out, so handlers can undo their pressed or dragging state.
void EventSystem::Release(PointerEventData& data, bool cancelled) {
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    GameObject* press = data.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });

    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    GameObject* click = data.pointerClick.Get();
    // The click needs the same click handler under the pointer at the press and at the release.
    // Releasing on another child of that object still counts.
    if (!cancelled && data.eligibleForClick && click && click == clickHandler) {
        data.Reset();
        ExecuteEvents::Execute<IPointerClickHandler>(
            click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        if (GameObject* drag = data.pointerDrag.Get()) {
            data.Reset();
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
    }
    // Kept for the next press's click count. It is null when a drag by another object took the
    // press away, so the next press counts as 1.
    lastPress_[data.pointerId] = press;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerClick = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
}

} // namespace engine::input
