#pragma once
// Runs layout. MarkLayoutForRebuild queues the layout root above an element (the outermost parent
// chain of enabled layout groups); the UI frame pass rebuilds every queued root once per frame, in
// LateUpdate (see UiFrame.h), before anything renders. The frame pass also notices on its own when
// a layout group's or size fitter's children change (added, removed, reordered, shown, hidden,
// resized) or its own rectangle does, so most code never needs to mark anything.
// ForceRebuildLayoutImmediate lays out one element's subtree now, for code that reads sizes right
// after changing content.
// A rebuild: input sizes horizontally (children first), horizontal controllers (self controllers,
// then groups, parents first), then the same vertically.
namespace engine {

class RectTransform;
class ILayoutController;

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform& rect);
    static void ForceRebuildLayoutImmediate(RectTransform& rect);

    // The frame pass's step: rebuilds queued and changed roots. Called by the UI frame pass and by
    // Canvas::ForceUpdateCanvases.
    static void RebuildPending();
    // Layout groups and size fitters register while enabled.
    static void Register(ILayoutController& controller);
    static void Unregister(ILayoutController& controller);
    // Number of roots rebuilt so far (tests and benchmarks look at it).
    static unsigned long long rebuildCount();
};

} // namespace engine
