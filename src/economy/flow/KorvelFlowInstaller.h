#pragma once
// Puts a scene's flow handler in place: an object stretched over the canvas, drawn above the rest of
// it (its last child) and taking no taps, bound in the scene's container as the one
// KorvelFlowHandler its counters fly to.
#include "core/di/DiContainer.h"

namespace engine {
class Transform;
}

namespace economy {

class KorvelFlowHandler;

class KorvelFlowInstaller {
public:
    // The handler object "KorvelFlowHandler" as the last child of `canvas`.
    static KorvelFlowHandler& MakeFlowHandler(engine::Transform& canvas);
    static void Install(core::DiContainer& container, KorvelFlowHandler& flowHandler);
};

} // namespace economy
