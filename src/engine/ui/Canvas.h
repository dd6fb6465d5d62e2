#pragma once
// The root of a UI tree. Its object's transform becomes a RectTransform. A root canvas drives its
// own rectangle:
//   ScreenSpaceOverlay  world space is screen pixels: the rectangle covers the screen, scaled by
//                       scaleFactor (the canvas is screen size / scaleFactor units), drawn after
//                       every camera
//   ScreenSpaceCamera   the same rectangle placed planeDistance in front of worldCamera and sized to
//                       fill its view; drawn by that camera (without one it behaves as overlay)
//   WorldSpace          the rectangle is left as the game sets it; drawn by worldCamera (or main)
// A nested canvas draws with its parent canvas unless it overrides sorting, in which case it sorts
// on its own with its sorting layer and order. A disabled canvas hides everything under it.
// The root rectangle is updated when the canvas is enabled, by ForceUpdateCanvases() and once per
// frame by the UI frame pass (UiFrame.h).
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class Camera;
class FrameLoop;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    Canvas() = default;

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode mode);
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void setWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float distance);

    // Drawn over lower orders on the same sorting layer.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool value) { overrideSorting_ = value; }
    // An unknown name is logged and "Default" used.
    std::string sortingLayerName() const;
    void setSortingLayerName(const std::string& name);
    int sortingLayerID() const { return sortingLayerId_; }
    void setSortingLayerID(int id);

    // Root canvases: canvas units to screen pixels (set by a CanvasScaler, else 1). Nested canvases
    // report their root's.
    float scaleFactor() const;
    void setScaleFactor(float factor);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    bool isRootCanvas() const;
    // The outermost enabled canvas above (itself for a root).
    Canvas* rootCanvas() const;
    // The nearest enabled canvas that sorts on its own: a root or one overriding sorting.
    const Canvas* sortingCanvas() const;
    // The sorting values this canvas draws with (its own, or its sorting canvas's).
    int effectiveSortingLayerValue() const;
    int effectiveSortingOrder() const;

    // The camera that draws the canvas and converts screen points for it: null for overlay (and
    // camera mode without a camera); worldCamera, else the main camera, for world space.
    Camera* renderCamera() const;
    // The root canvas's drawing mode after the camera fallback: overlay when a camera canvas has
    // no camera.
    RenderMode effectiveRenderMode() const;
    // The pixels the root canvas covers on its target.
    Rect pixelRect() const;
    RectTransform& rectTransform() const;

    // Updates every enabled root canvas's rectangle (after their scalers), then runs the pending
    // layout, as the frame pass does.
    static void ForceUpdateCanvases();
    // Enabled canvases on active objects, in the order they were enabled.
    static std::vector<Canvas*> allCanvases();
    // Drives this root canvas's rectangle from the screen and its camera now.
    void UpdateRootRect();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    ObjectRef<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    int sortingLayerId_ = 0;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    FrameLoop* hookedLoop_ = nullptr;
};

} // namespace engine
