/*
 * Builds the draw list in three steps: pick the canvases that draw on their own, gather each one's
 * graphics by walking its subtree, then sort the canvases by pass, layer, order and hierarchy. The
 * flat list is the same result with the entries joined, so both views agree on what covers what.
 */
#include "engine/ui/DrawOrder.h"

#include <algorithm>
#include <climits>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// A disabled canvas hides everything below it, nested canvases included.
bool HiddenByDisabledCanvas(const GameObject& object) {
    // Starts at the object itself and tests only the enabled flag, at every level up to the root.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (!c->enabled()) return true;
    return false;
}

// Scene, then sibling indices from the root down: the order objects appear in the hierarchy.
std::vector<int> HierarchyPath(const GameObject& object) {
    // Filled from the leaf up and then reversed: the third child of a scene's first root object
    // ends as {scene handle, 0, 2}.
    std::vector<int> path;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        path.push_back(t->GetSiblingIndex());
    path.push_back(object.scene().handle());
    std::reverse(path.begin(), path.end());
    return path;
}

// Appends the object's graphics before descending, which puts a parent beneath its children.
// Returning early drops the whole subtree, not just this object.
void Collect(const GameObject& object, const Canvas& owner, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy()) return;
    for (const Canvas* c : object.GetComponents<Canvas>()) {
        // The owner may itself override sorting, and without this skip its own walk would end at
        // once.
        if (c == &owner) continue;
        // Drawn as an entry of its own, or hidden.
        if (!c->enabled() || c->overrideSorting()) return;
    }
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (Transform* child : object.transform().children())
        Collect(child->gameObject(), owner, out);
}
} // namespace

std::vector<CanvasDrawEntry> DrawOrder::Canvases() {
    const std::vector<Camera*> cameras = Camera::RenderOrder();
    struct Keyed {
        int pass;
        std::vector<int> path;
        CanvasDrawEntry entry;
    };
    std::vector<Keyed> keyed;
    for (Canvas* canvas : Canvas::allCanvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        // A nested canvas without its own sorting is reached by the walk of the canvas above it.
        if (!canvas->isRootCanvas() && !canvas->overrideSorting()) continue;
        if (HiddenByDisabledCanvas(canvas->gameObject())) continue;
        Keyed k;
        k.entry.canvas = canvas;
        const RenderMode mode = canvas->effectiveRenderMode();
        if (mode == RenderMode::ScreenSpaceOverlay) {
            // Camera passes are indices into the render order, so this value sorts overlays after
            // all of them.
            k.pass = INT_MAX;
        } else {
            Camera* cam = canvas->renderCamera();
            auto it = cam ? std::find(cameras.begin(), cameras.end(), cam) : cameras.end();
            if (it == cameras.end()) continue; // no camera draws it
            k.entry.camera = cam;
            k.pass = static_cast<int>(it - cameras.begin());
        }
        k.entry.sortingLayerValue = canvas->effectiveSortingLayerValue();
        k.entry.sortingOrder = canvas->effectiveSortingOrder();
        k.path = HierarchyPath(canvas->gameObject());
        Collect(canvas->gameObject(), *canvas, k.entry.graphics);
        keyed.push_back(std::move(k));
    }
    // Paths compare element by element and a prefix comes first, so {1, 0} draws before its
    // descendant {1, 0, 2}. Canvases equal in every key, such as two on one object, keep the order
    // they were enabled in.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.pass != b.pass) return a.pass < b.pass;
        if (a.entry.sortingLayerValue != b.entry.sortingLayerValue)
            return a.entry.sortingLayerValue < b.entry.sortingLayerValue;
        if (a.entry.sortingOrder != b.entry.sortingOrder) return a.entry.sortingOrder < b.entry.sortingOrder;
        return a.path < b.path;
    });
    std::vector<CanvasDrawEntry> out;
    out.reserve(keyed.size());
    for (auto& k : keyed)
        out.push_back(std::move(k.entry));
    return out;
}

std::vector<Graphic*> DrawOrder::Graphics() {
    std::vector<Graphic*> out;
    for (const CanvasDrawEntry& e : Canvases())
        out.insert(out.end(), e.graphics.begin(), e.graphics.end());
    return out;
}

} // namespace engine
