#pragma once
// The order canvases and their graphics draw in, used by the renderer (draw front to back of this
// list: later covers earlier) and by the pointer raycaster (the top-most hit is the last in it).
//   Passes: for each camera in Camera::RenderOrder(), the canvases it draws (camera canvases with it
//   as worldCamera; world-space canvases with it as worldCamera, or with none when it is main);
//   then the overlay canvases (and camera canvases without a camera).
//   Within a pass: by sorting layer value, then sortingOrder, then hierarchy order.
//   Within a canvas: depth first in hierarchy order, a parent before its children, components in
//   their order on the object. A nested canvas that overrides sorting is its own entry; one that does
//   not draws inside its parent at its place in the hierarchy.
// Skipped: objects inactive in the hierarchy, disabled graphics, and everything under a disabled
// canvas. Graphics whose drawsVisibly() is false (a mask's hidden shape) are listed, so hit tests
// see them; the renderer leaves them out. Canvas-group alpha is not applied here (see CanvasGroup.h).
#include <optional>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

struct CanvasDrawEntry {
    Canvas* canvas = nullptr; // the root canvas or a nested canvas that overrides sorting
    Camera* camera = nullptr; // the camera drawing it; null for overlay (world space = screen pixels)
    int sortingLayerValue = 0;
    int sortingOrder = 0;
    std::vector<Graphic*> graphics; // in draw order
};

struct DrawOrder {
    static std::vector<CanvasDrawEntry> Canvases();
    // Every graphic of every canvas, flattened in draw order.
    static std::vector<Graphic*> Graphics();
};

} // namespace engine
