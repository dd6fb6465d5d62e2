/*
 * Gives the canvas on its object the camera received in Construct, which must therefore run before
 * Start. Without a canvas or a camera, Start changes nothing.
 */
#include "foundation/widgets/CanvasCameraHandler.h"

#include "core/di/DiContainer.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace foundation {

void CanvasCameraHandler::Construct(core::Named<engine::Camera, "UICamera"> uiCamera) {
    uiCamera_ = uiCamera.Ptr();
}

void CanvasCameraHandler::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

engine::Canvas* CanvasCameraHandler::Canvas() {
    if (!lookedUp_) {
        // Set before the search, so a missing canvas is remembered too and not looked up again.
        lookedUp_ = true;
        canvas_ = GetComponent<engine::Canvas>();
    }
    return canvas_.Get();
}

void CanvasCameraHandler::Start() {
    if (auto* canvas = Canvas(); canvas && uiCamera_) canvas->setWorldCamera(uiCamera_.get());
}

} // namespace foundation
