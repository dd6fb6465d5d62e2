#pragma once
// The retry button: reloads the game scene once; later taps are ignored until the scene is replaced.
#include <memory>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/Component.h"

namespace foundation {

class SceneService;

class RetryButtonHandler : public engine::Component, public core::IInjectable {
public:
    void Construct(core::Optional<SceneService> sceneService);
    void InjectFrom(core::DiContainer& container) override;

    // Bound to the button's click in the scene.
    void OnRetryButtonClick();
    bool IsClicked() const { return isClicked_; }

protected:
    // Starts the reload (with the interstitial check) without waiting for it.
    virtual void ReloadGameScene();

private:
    std::shared_ptr<SceneService> sceneService_;
    bool isClicked_ = false;
    bool injected_ = false;
};

} // namespace foundation
