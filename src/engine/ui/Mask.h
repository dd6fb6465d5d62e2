#pragma once
// Clipping for scroll views and reveals. Both kinds clip the graphics below them to their element's
// rectangle (a Mask clips to the rectangle of its own graphic: the shape itself is not used).
// A Mask with showMaskGraphic false keeps its graphic for hit tests but does not show it.
// Clip rectangles are in screen pixels (the bounding box of the element's four corners on screen);
// nested masks intersect. The renderer clips with EffectiveClipRect; hit tests honour it too.
#include <functional>
#include <optional>
#include <unordered_map>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class GameObject;
class RectTransform;

class Mask : public Component {
public:
    Mask() = default;
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void setShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

private:
    bool showMaskGraphic_ = true;
};

class RectMask2D : public Component {
public:
    RectMask2D() = default;
    // Shrinks (positive) or grows the clip rectangle: left, bottom, right, top in canvas units.
    Vector4 padding() const { return padding_; }
    void setPadding(Vector4 padding) { padding_ = padding; }

private:
    Vector4 padding_{};
};

// The screen rectangle an element shows through: the intersection of the rectangles of every enabled
// Mask and RectMask2D strictly above it (a mask does not clip its own object), up to and including
// its root canvas. None when nothing clips it; an empty rectangle when the clips do not overlap.
std::optional<Rect> EffectiveClipRect(const GameObject& element);

// What one drawing of the scene has already worked out about ancestors' clips, shared by the
// elements below them. Valid while nothing moves: clear it before each frame is drawn.
struct ClipMemo {
    struct Key {
        const Transform* transform;
        const Camera* camera;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.transform) * 31 + std::hash<const void*>()(k.camera);
        }
    };
    std::unordered_map<Key, std::optional<Rect>, KeyHash> chains; // the clip of a transform and all above
    std::unordered_map<const Transform*, const Camera*> cameras;  // the canvas camera from a transform up
    void Clear() {
        chains.clear();
        cameras.clear();
    }
};
// EffectiveClipRect, remembering what it met in `memo`.
std::optional<Rect> EffectiveClipRect(const GameObject& element, ClipMemo& memo);
// An element's rectangle on screen (bounding box of its corners through its canvas's camera).
Rect ScreenRectOf(const RectTransform& element);

} // namespace engine
