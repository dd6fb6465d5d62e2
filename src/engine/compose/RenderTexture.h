#pragma once
// A texture a camera draws into (Camera::setTargetTexture). It is an engine texture too, so an image
// or raw image can show it: the renderer then samples what was last drawn into it. Its own pixels
// (GetPixel, EncodeToPNG) hold what ReadBack last copied from the drawing.
#include <cstdint>
#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/math/Rect.h"

namespace engine {

class Camera;

class RenderTexture : public Texture2D {
public:
    // `depth` (bits of the depth buffer) and antiAliasing are kept for callers that set them; the 2D
    // renderer needs neither.
    RenderTexture(int width, int height, int depth = 0);
    ~RenderTexture();
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depth = 0);

    // A released texture of that size and depth when there is one, else a new one.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                                       int antiAliasing = 1);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

    // Where ReadPixels reads from: a render texture, or the screen when null.
    static const std::shared_ptr<RenderTexture>& active();
    static void setActive(std::shared_ptr<RenderTexture> texture);

    int depth() const { return depth_; }
    int antiAliasing() const { return antiAliasing_; }
    void setAntiAliasing(int samples) { antiAliasing_ = samples; }

    // The render target the backend draws into.
    std::uint64_t targetId() const { return targetId_; }
    // Copies what was last drawn into the texture's own pixels (and applies them). False when no
    // pixels can be read (the null renderer, or no renderer).
    bool ReadBack();

    // The render texture behind an engine texture id, or null.
    static RenderTexture* FromTextureId(std::uint64_t id);

private:
    std::uint64_t targetId_;
    int depth_;
    int antiAliasing_ = 1;
};

// Copies a block of the active render texture (or of the screen) into `destination` at (destX, destY),
// as the platform's Texture2D.ReadPixels does; the texture's pixels are applied. False when no pixels
// can be read.
bool ReadPixels(Texture2D& destination, Rect source, int destX, int destY);

// Sets a camera's render target with its size.
void SetCameraTarget(Camera& camera, std::shared_ptr<RenderTexture> texture);

// The texture's pixels as a PNG file's bytes (empty on failure, logged).
std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture);

} // namespace engine
