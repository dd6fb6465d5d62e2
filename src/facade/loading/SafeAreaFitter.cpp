/*
 * Compares the screen's state with the last one seen on each update and touches the anchors only
 * when it differs.
 */
#include "facade/loading/SafeAreaFitter.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace framework {

void SafeAreaFitter::Update() {
    const ScreenState now{engine::Screen::safeArea(), engine::Screen::width(), engine::Screen::height(),
                          engine::Screen::orientation()};
    // last_ is empty on the first update, so the anchors are set then without any change.
    if (last_ && *last_ == now) return;
    last_ = now;
    auto* rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    const auto anchors = engine::SafeAreaToAnchors(now.safeArea, now.width, now.height);
    rect->SetAnchors(anchors.min, anchors.max);
}

} // namespace framework
