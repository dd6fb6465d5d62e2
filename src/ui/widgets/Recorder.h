#pragma once
// The share image of a finished level: a camera (set in the scene) renders its canvas offscreen, with
// the engine's renderer, into a render texture kept for later captures of the same size, and the
// pixels are written as "shared img.png" in the temporary-cache folder.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Camera;
class Canvas;
class RenderTexture;
class Text;
} // namespace engine

namespace ui {

class Recorder : public engine::Component {
public:
    static constexpr const char* ShareImageName = "shared img.png";

    engine::Camera* Camera() const { return camera.Get(); }
    void SetCamera(engine::Camera* value) { camera = value; }

    // Renders the camera once into a width x height texture and writes it; the file's path, or empty
    // text (and an error in the log) when no image could be made.
    std::string GetScreenShot(int width, int height);
    const std::shared_ptr<engine::RenderTexture>& HeldTexture() const { return renderTexture; }

protected:
    void OnDestroy() override;

private:
    engine::ObjectRef<engine::Camera> camera;
    std::shared_ptr<engine::RenderTexture> renderTexture;
};

// The canvas of the share image: it renders for the recorder's camera and shows the level's title.
class RecorderCanvasHandler : public engine::Component, public core::IInjectable {
public:
    engine::ObjectRef<engine::Text> levelText;

    void Construct(core::Optional<Recorder> recorder);
    void InjectFrom(core::DiContainer& container) override;
    engine::Canvas* Canvas();
    void SetLevelText(const std::string& text);

protected:
    void Start() override;

private:
    std::shared_ptr<Recorder> recorder_;
    engine::ObjectRef<engine::Canvas> canvas_;
};

// Sets its camera's orthographic size by the current level's letter count (the first entry with that
// count; the scene's size when none matches).
class RenderTextureCamareHandler : public engine::Component {
public:
    struct RenderTextureCameraSettings {
        int letterCount = 5;
        float size = 5;
    };
    std::vector<RenderTextureCameraSettings> settings;
    // The current level's letter count; none: nothing changes.
    std::function<std::optional<int>()> currentLetterCount;

protected:
    void Start() override;

private:
    engine::ObjectRef<engine::Camera> camera;
};

} // namespace ui
