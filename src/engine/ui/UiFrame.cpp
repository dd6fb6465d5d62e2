/*
 * Keeps one counted hook per frame loop, so however many users acquire a loop, the pass runs once
 * a frame on it. Run takes no loop and goes over all canvases, whichever loop called it.
 */
#include "engine/ui/UiFrame.h"

#include <map>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {
struct Hooked {
    int hookId = -1;
    int refs = 0;
};

std::map<FrameLoop*, Hooked>& hooks() {
    static std::map<FrameLoop*, Hooked> h;
    return h;
}
} // namespace

void UiFrame::Acquire(FrameLoop& loop) {
    Hooked& h = hooks()[&loop];
    // Only the step from 0 to 1 adds a hook; later calls just raise the count.
    if (h.refs++ == 0)
        h.hookId = loop.AddHook(LoopStage::LateUpdate, kLateUpdateOrder, [] { UiFrame::Run(); });
}

void UiFrame::Release(FrameLoop& loop) {
    auto it = hooks().find(&loop);
    // A release for a loop that has no entry does nothing.
    if (it == hooks().end()) return;
    if (--it->second.refs <= 0) {
        loop.RemoveHook(it->second.hookId);
        hooks().erase(it);
    }
}

void UiFrame::Run() {
    for (Canvas* canvas : Canvas::allCanvases()) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
            scaler->Handle();
        canvas->UpdateRootRect();
    }
    LayoutRebuilder::RebuildPending();
}

} // namespace engine
