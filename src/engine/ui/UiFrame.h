#pragma once
// The UI's per-frame pass, a FrameLoop hook in the LateUpdate stage at order kLateUpdateOrder, after
// every component's LateUpdate (World::kLateUpdateOrder = 0) and so after tweens and scripts moved
// things. In order: canvas scalers set scale factors, root canvases update their rectangles, then
// pending layout is rebuilt. Rendering (the Render stage) therefore always sees this frame's layout.
// The hook is added to a loop while any canvas on it is enabled.
namespace engine {

class FrameLoop;

struct UiFrame {
    static constexpr int kLateUpdateOrder = 1000;

    // Reference-counted: the first Acquire on a loop adds the hook, the last Release removes it.
    static void Acquire(FrameLoop& loop);
    static void Release(FrameLoop& loop);
    // The pass itself (also what Canvas::ForceUpdateCanvases runs).
    static void Run();
};

} // namespace engine
