#pragma once
// The level scene, built in code: its container (LevelSceneInstaller) below the game scene's, the
// level canvas, and the handler of the current level's class.
#include <memory>
#include <string>

#include "core/di/DiContainer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace level {

inline constexpr const char* kLevelSceneName = "LevelScene";

// Holds the level scene's container and starts its board parts when the scene starts.
class LevelSceneRoot final : public engine::Component {
public:
    std::shared_ptr<core::DiContainer> container;

protected:
    void Start() override;
    void OnDestroy() override;
};

// Builds the level scene's objects with a container made from `parent` (which must hold the level
// service and the level core's collaborators). Returns the scene's root object.
engine::GameObject& BuildLevelSceneObjects(std::shared_ptr<core::DiContainer> parent);

// Registers "LevelScene" in the build list; its builder takes the innermost open scene container
// that holds the level service as its parent.
int RegisterLevelScene();

} // namespace level
