#pragma once
// The game scene's container (its parent is the main scene's): the game state, the menus, the
// tutorials and the level service. It goes on the context service's stack while the scene is open.
#include "core/di/DiContainer.h"

namespace foundation {

class SceneContext;

class GameSceneInstaller {
public:
    static void Install(core::DiContainer& container, SceneContext* context);
};

} // namespace foundation
