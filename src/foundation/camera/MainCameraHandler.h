/*
 * Declares a component that ties a camera's enabled state to the main camera kept by
 * CameraService, whichever comes first, enabling or injection.
 */
#pragma once
#include <memory>

#include "core/di/IInjectable.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "foundation/camera/CameraService.h"

namespace foundation {

// On a camera: makes it the main camera while enabled.
class MainCameraHandler : public engine::Component, public core::IInjectable {
public:
    void Construct(std::shared_ptr<CameraService> cameraService);
    void InjectFrom(core::DiContainer& container) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Camera* OwnCamera();

    std::shared_ptr<CameraService> cameraService_;
    engine::ObjectRef<engine::Camera> camera_;
    // Set even when no camera was found, so the component lookup runs once.
    bool lookedUp_ = false;
};

} // namespace foundation
