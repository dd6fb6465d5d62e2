// The pointer raycast against the UI: the graphics in draw order, top-most first.
#include "engine/input/EventSystem.h"

#include "engine/render/Camera.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"

namespace engine::input {

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    std::vector<RaycastResult> hits;
    const std::vector<CanvasDrawEntry> canvases = DrawOrder::Canvases();
    int depth = 0;
    for (const auto& entry : canvases)
        depth += static_cast<int>(entry.graphics.size());
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        for (auto g = c->graphics.rbegin(); g != c->graphics.rend(); ++g) {
            --depth;
            const Graphic* graphic = *g;
            if (!graphic->raycastTarget() || !graphic->isActiveAndEnabled()) continue;
            // Bounds, masks and canvas groups that let raycasts through are the graphic's own test.
            if (!graphic->Raycast(screenPosition, c->camera)) continue;
            RaycastResult hit;
            hit.gameObject = &graphic->gameObject();
            hit.screenPosition = screenPosition;
            hit.sortingOrder = c->sortingOrder;
            hit.depth = depth;
            hit.eventCamera = c->camera;
            hits.push_back(std::move(hit));
        }
    }
    return hits;
}

} // namespace engine::input
