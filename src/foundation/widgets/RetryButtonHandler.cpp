/*
 * Forwards the first click to the scene service as a reload request and drops the clicks after it.
 */
#include "foundation/widgets/RetryButtonHandler.h"

#include "core/di/DiContainer.h"
#include "foundation/scenes/SceneService.h"

namespace foundation {

void RetryButtonHandler::Construct(core::Optional<SceneService> sceneService) {
    sceneService_ = sceneService.Ptr();
}

void RetryButtonHandler::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

void RetryButtonHandler::OnRetryButtonClick() {
    if (isClicked_) return;
    // Set before the reload starts, so a second click while the scene is loading cannot request
    // another one.
    isClicked_ = true;
    ReloadGameScene();
}

void RetryButtonHandler::ReloadGameScene() {
    if (!sceneService_) return;
    auto reload = sceneService_->LoadGameScene(true);
    reload.Forget();
}

} // namespace foundation
