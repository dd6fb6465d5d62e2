#pragma once
// Clipping for scroll views and reveals. Both kinds clip the graphics below them to their element's
// rectangle (a Mask clips to the rectangle of its own graphic: the shape itself is not used).
// A Mask with showMaskGraphic false keeps its graphic for hit tests but does not show it.
// Clip rectangles are in screen pixels (the bounding box of the element's four corners on screen);
// nested masks intersect. The renderer clips with EffectiveClipRect; hit tests honour it too.
#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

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
// An element's rectangle on screen (bounding box of its corners through its canvas's camera).
Rect ScreenRectOf(const RectTransform& element);

} // namespace engine
