#pragma once
// Placed in a scene loaded behind the loading panel: when it starts, it tells the scene service the
// scene is ready, which ends the service's activation wait.
#include <memory>

#include "core/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace foundation {

class SceneService;

class SceneActivator final : public engine::Component, public core::IInjectable {
public:
    void Construct(std::shared_ptr<SceneService> sceneService);
    void InjectFrom(core::DiContainer& container) override;

protected:
    void Start() override;

private:
    std::shared_ptr<SceneService> sceneService_;
};

} // namespace foundation
