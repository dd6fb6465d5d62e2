/*
 * Hands its own camera to CameraService when enabled and null when disabled, which sends the
 * service back to the main-scene camera.
 */
#include "foundation/camera/MainCameraHandler.h"

#include <utility>

#include "core/di/DiContainer.h"

namespace foundation {

void MainCameraHandler::Construct(std::shared_ptr<CameraService> cameraService) {
    cameraService_ = std::move(cameraService);
    // OnEnable does nothing without a service, so a component that was enabled before injection
    // reports its camera here.
    if (isActiveAndEnabled()) OnEnable();
}

void MainCameraHandler::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

engine::Camera* MainCameraHandler::OwnCamera() {
    if (!lookedUp_) {
        camera_ = GetComponent<engine::Camera>();
        lookedUp_ = true;
    }
    return camera_.Get();
}

void MainCameraHandler::OnEnable() {
    if (cameraService_) cameraService_->SetMainCamera(OwnCamera());
}

void MainCameraHandler::OnDisable() {
    if (cameraService_) cameraService_->SetMainCamera(nullptr);
}

} // namespace foundation
