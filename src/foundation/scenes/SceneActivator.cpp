#include "foundation/scenes/SceneActivator.h"

#include "core/di/DiContainer.h"
#include "foundation/scenes/SceneService.h"

namespace foundation {

void SceneActivator::Construct(std::shared_ptr<SceneService> sceneService) {
    sceneService_ = std::move(sceneService);
}

void SceneActivator::InjectFrom(core::DiContainer& container) {
    // A scene opened without a scene service (a tool scene) has nobody to tell.
    sceneService_ = container.TryResolve<SceneService>();
}

void SceneActivator::Start() {
    if (sceneService_) sceneService_->SetIsSceneActivated(true);
}

} // namespace foundation
