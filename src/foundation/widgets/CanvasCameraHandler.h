#pragma once
// Binds its canvas to the user-interface camera (bound under "UICamera") when it starts.
#include <memory>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Camera;
class Canvas;
} // namespace engine

namespace foundation {

class CanvasCameraHandler : public engine::Component, public core::IInjectable {
public:
    void Construct(core::Named<engine::Camera, "UICamera"> uiCamera);
    void InjectFrom(core::DiContainer& container) override;

    // Its own canvas, looked up once.
    engine::Canvas* Canvas();

protected:
    void Start() override;

private:
    std::shared_ptr<engine::Camera> uiCamera_;
    engine::ObjectRef<engine::Canvas> canvas_;
    bool lookedUp_ = false;
    bool injected_ = false;
};

} // namespace foundation
