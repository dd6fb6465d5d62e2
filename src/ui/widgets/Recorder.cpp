/*
 * Captures a camera's view as a PNG file and prepares the scene for it. Recorder owns the render
 * texture and does the capture; RecorderCanvasHandler ties its canvas to the recorder's camera,
 * and the last component picks the camera's size. Both of these do their setup once, in Start, so
 * what they depend on has to be in place by then.
 */
#include "ui/widgets/Recorder.h"

#include <filesystem>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/compose/RenderSystem.h"
#include "engine/compose/RenderTexture.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "foundation/root/ContainerInjection.h"

namespace ui {

std::string Recorder::GetScreenShot(int width, int height) {
    auto* cam = camera.Get();
    if (!cam || width <= 0 || height <= 0 || !engine::RenderSystem::HasCurrent()) {
        core::Log::Error("Recorder: no camera or renderer to take the share image with");
        return {};
    }
    // The capture redirects both the camera's target and the active render texture, so both are
    // remembered here and put back at the end.
    const auto previousTarget = cam->targetTexture();
    const auto previousActive = engine::RenderTexture::active();
    // A second capture at the same size reuses the texture; a change in either dimension releases
    // the old one before a new one is taken, so at most one is held.
    if (!renderTexture || renderTexture->width() != width || renderTexture->height() != height) {
        if (renderTexture) engine::RenderTexture::ReleaseTemporary(renderTexture);
        renderTexture = engine::RenderTexture::GetTemporary(width, height, 16, 8);
        renderTexture->setFilterMode(engine::FilterMode::Bilinear);
    }
    engine::RenderTexture::setActive(renderTexture);
    engine::SetCameraTarget(*cam, renderTexture);
    engine::RenderSystem::Current().RenderCamera(*cam);
    // Stays empty unless the file is really written. Read-back, encoding and writing failures only
    // log, so control still reaches the restoring lines below.
    std::string written;
    if (renderTexture->ReadBack()) {
        const auto png = engine::EncodeToPNG(*renderTexture);
        const auto path = std::filesystem::path(engine::Paths::temporaryCachePath()) / ShareImageName;
        if (!png.empty() && engine::Files::WriteAtomic(path, std::span<const std::uint8_t>(png)))
            written = path.string();
        else
            core::Log::ErrorF("Recorder: the share image could not be written to {}", path.string());
    } else {
        core::Log::Error("Recorder: the renderer gives no pixels (null renderer?)");
    }
    engine::RenderTexture::setActive(previousActive);
    engine::SetCameraTarget(*cam, previousTarget);
    return written;
}

void Recorder::OnDestroy() {
    // The texture is kept between captures, so this is where the last one is given back.
    if (renderTexture) engine::RenderTexture::ReleaseTemporary(renderTexture);
    renderTexture.reset();
}

void RecorderCanvasHandler::Construct(core::Optional<Recorder> recorder) {
    foundation::TakeIfGiven(recorder_, recorder);
}

void RecorderCanvasHandler::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

engine::Canvas* RecorderCanvasHandler::Canvas() {
    if (!canvas_) canvas_ = GetComponent<engine::Canvas>();
    return canvas_.Get();
}

void RecorderCanvasHandler::Start() {
    auto* canvas = Canvas();
    // Without a recorder the canvas keeps the render mode it has in the scene.
    if (!canvas || !recorder_) return;
    canvas->setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->setWorldCamera(recorder_->Camera());
}

void RecorderCanvasHandler::SetLevelText(const std::string& text) {
    if (auto* label = levelText.Get()) label->setText(text);
}

void RenderTextureCamareHandler::Start() {
    camera = GetComponent<engine::Camera>();
    auto* cam = camera.Get();
    // The count is read only here, so currentLetterCount must be assigned before Start runs.
    if (!cam || !currentLetterCount) return;
    const auto letters = currentLetterCount();
    if (!letters) return;
    for (const auto& entry : settings) {
        if (entry.letterCount == *letters) {
            cam->setOrthographicSize(entry.size);
            // Stops at the first match, so a later entry with the same letter count has no effect.
            return;
        }
    }
}

} // namespace ui
