#pragma once
// Puts a scene's flow handler in place: an object stretched over the canvas, drawn above the rest of
// it and above the popups (a nested canvas sorting on its own) and taking no taps, bound in the scene's container as the one
// KorvelFlowHandler its counters fly to.
#include "core/di/DiContainer.h"

namespace engine {
class Transform;
}

namespace economy {

class KorvelFlowHandler;

class KorvelFlowInstaller {
public:
    // Between the popups' canvas (100) and the toasts' (110).
    static constexpr int FlowSortingOrder = 105;
    // The handler object "KorvelFlowHandler" as the last child of `canvas`.
    static KorvelFlowHandler& MakeFlowHandler(engine::Transform& canvas);
    static void Install(core::DiContainer& container, KorvelFlowHandler& flowHandler);
};

} // namespace economy
