#pragma once
// The main scene's container: the player's data and profile, the scene, popup, sound and theme
// services, the cloud stand-ins and the economy, bound in a fixed order (which is also the order in
// which they start and stop).
#include <filesystem>
#include <memory>
#include <string>

#include "core/di/DiContainer.h"

namespace engine {
class GameObject;
}
namespace economy {
struct AvatarsData;
}
namespace ui {
class LoadingPanel;
}
namespace engine {
class Camera;
}

namespace foundation {

class SceneContext;

class MainSceneInstaller {
public:
    // Scene data.
    struct Settings {
        std::shared_ptr<economy::AvatarsData> avatarsData;
        ui::LoadingPanel* loadingPanel = nullptr;
        // Bound as "MainSceneCamera" and, while the game has no camera of its own for the UI, as "UICamera".
        engine::Camera* mainCamera = nullptr;
        std::filesystem::path contentDir;
        // The key of the cache coding; a setting of the build.
        std::string cacheCodingKey;
    };

    // `contextObject` is the installer's own scene object (the parent of pooled feedbacks); the
    // context pops the container from the context service when it is torn down.
    static void Install(core::DiContainer& container, const Settings& settings,
                        engine::GameObject& contextObject, SceneContext* context);
};

} // namespace foundation
