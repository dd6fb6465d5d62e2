/*
 * Hands out one cached canvas: Get builds an object for it only while the reference is null, so
 * Set with null makes the next Get build another.
 */
#include "engine/ui/OverlayCanvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

void OverlayCanvas::Set(Canvas* canvas) {
    canvas_ = canvas;
}

Canvas& OverlayCanvas::Get() {
    if (!canvas_) {
        auto& go = GameObject::Create(name_);
        auto& canvas = go.AddComponent<Canvas>();
        canvas.setSortingOrder(sortingOrder_);
        go.AddComponent<CanvasScaler>();
        canvas_ = &canvas;
    }
    return *canvas_.Get();
}

} // namespace engine
