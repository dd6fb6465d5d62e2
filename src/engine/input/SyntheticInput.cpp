/*
 * Produces taps, drags, key presses and typed text by scheduling ordinary input events over the
 * coming frames. Nothing is dispatched here: the events take effect as the event system takes
 * those frames from the queue. Each of these methods returns how many frames its events span, 0
 * when it queued nothing, so a caller knows how long to let the loop run.
 */
#include "engine/input/SyntheticInput.h"

#include <algorithm>
#include <utility>

#include "engine/input/InputEvents.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::input {

int SyntheticInput::TapScreen(Vector2 screenPoint, int pointerId) {
    InputEvents::Schedule(0, InputEvent::Pointer(pointerId, PointerPhase::Down, screenPoint));
    // The release waits one frame, so there is a frame that ends with the pointer held, as in a
    // real tap.
    InputEvents::Schedule(1, InputEvent::Pointer(pointerId, PointerPhase::Up, screenPoint));
    return 2;
}

int SyntheticInput::TapObject(const GameObject& object, int pointerId) {
    auto centre = ScreenCenterOf(object);
    if (!centre) return 0;
    return TapScreen(*centre, pointerId);
}

int SyntheticInput::Drag(Vector2 from, Vector2 to, int frames, int pointerId) {
    // At least one move is sent, and the division below never has a zero divisor.
    frames = std::max(frames, 1);
    InputEvents::Schedule(0, InputEvent::Pointer(pointerId, PointerPhase::Down, from));
    for (int i = 1; i <= frames; ++i) {
        // Dragging from (0, 0) to (100, 0) with 4 frames presses in slot 0, moves to x = 25, 50,
        // 75 and 100 in slots 1 to 4, lifts in slot 5 and returns 6. The last move already reaches
        // `to`, so the release adds no movement.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        InputEvents::Schedule(static_cast<std::size_t>(i),
                              InputEvent::Pointer(pointerId, PointerPhase::Move, from + (to - from) * t));
    }
    InputEvents::Schedule(static_cast<std::size_t>(frames + 1),
                          InputEvent::Pointer(pointerId, PointerPhase::Up, to));
    return frames + 2;
}

namespace {

// The text a key types without a modifier; empty for keys that type nothing.
std::string TypedBy(KeyCode key) {
    const auto k = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z)
        return std::string(1, static_cast<char>('a' + (k - static_cast<int>(KeyCode::A))));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return std::string(1, static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0))));
    if (key == KeyCode::Space) return " ";
    return {};
}

} // namespace

int SyntheticInput::PressKey(KeyCode key) {
    InputEvents::Schedule(0, InputEvent::Key(key, true));
    // The text follows the key's down in the same frame, so Input::keyboardEvents lists the key B
    // first and then "b".
    if (auto typed = TypedBy(key); !typed.empty())
        InputEvents::Schedule(0, InputEvent::Text(std::move(typed)));
    InputEvents::Schedule(1, InputEvent::Key(key, false));
    return 2;
}

int SyntheticInput::TypeText(std::string utf8) {
    if (utf8.empty()) return 0;
    InputEvents::Schedule(0, InputEvent::Text(std::move(utf8)));
    return 1;
}

std::optional<Vector2> SyntheticInput::ScreenCenterOf(const GameObject& object) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return std::nullopt;
    // An object without a RectTransform has no rectangle to aim at, so TapObject queues nothing
    // for it and returns 0.
    const auto* rect = dynamic_cast<const RectTransform*>(&object.transform());
    if (!rect) return std::nullopt;
    // Rectangles are otherwise brought up to date in LateUpdate; a tap may come before that.
    Canvas::ForceUpdateCanvases();
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    // A canvas may be nested in another, so the camera is taken from the root canvas.
    const Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    const Camera* camera = root ? root->renderCamera() : nullptr;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the rectangle's centre wherever
    // its pivot lies.
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return RectTransformUtility::WorldToScreenPoint(camera, centre);
}

} // namespace engine::input
