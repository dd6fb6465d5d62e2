#pragma once
// Draws the scene through a backend, as a FrameLoop hook in the Render stage. A frame:
//   cameras with a render texture first, then the screen's cameras, in Camera::RenderOrder(); each
//   clears (base cameras with a solid colour or skybox) and draws the world-space renderers it sees
//   and the canvases it renders, sorted by sorting layer, sorting order, then distance (farther
//   first); then the overlay canvases on top, in DrawOrder. Graphics draw with their colour, the
//   canvas-group alpha above them, their mask's clip rectangle and the "_GreyscaleBlend" material
//   value.
// A window draws and shows every frame. Headless backends draw only when pixels are wanted (a
// screenshot, a render-to-texture request), so headless runs stay fast. The window backend's
// system events are pumped in PreUpdate, before input is read.
// The most recently made system is the current one.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

namespace engine {

class Camera;
class FrameLoop;
class Graphic;
class RenderTexture;
class Texture2D;
struct CanvasDrawEntry;

class RenderSystem {
public:
    static constexpr int kPumpOrder = -1000; // PreUpdate
    static constexpr int kRenderOrder = 0;   // Render

    RenderSystem(FrameLoop& loop, std::unique_ptr<IRenderBackend> backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem& Current();
    static bool HasCurrent();

    IRenderBackend& backend() const { return *backend_; }

    // Draws everything now; `present` shows it in a window.
    void RenderFrame(bool present = false);
    // Draws one camera into its target now (a render texture, or the screen).
    void RenderCamera(Camera& camera);
    // Draws the screen now and returns its pixels (none with the null backend).
    std::optional<RgbaImage> CaptureScreen();
    // Writes the screen as it stands to a PNG file. Returns an empty text on success, else why not.
    std::string Screenshot(const std::filesystem::path& path);
    // Writes a screenshot at the end of this frame's drawing.
    void RequestScreenshot(const std::filesystem::path& path);
    bool hasPendingScreenshot() const { return !pendingScreenshots_.empty(); }

    // Makes sure the backend holds the texture's render target.
    bool EnsureTarget(RenderTexture& texture);

    struct Stats {
        std::uint64_t framesDrawn = 0; // RenderFrame calls that drew
        std::size_t graphics = 0;      // last frame: graphics and renderers drawn
        std::size_t batches = 0;       // last frame: draws sent to the backend
        std::size_t vertices = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    struct PixelMapper;
    void OnRender();
    void DrawCamera(Camera& camera, const std::vector<CanvasDrawEntry>& entries, bool& screenStarted);
    void DrawCanvas(const CanvasDrawEntry& entry, const PixelMapper& world, const PixelRect& viewport,
                    bool clipToViewport);
    void DrawGraphic(Graphic& graphic, const PixelMapper& world, const PixelRect& viewport,
                     bool clipToViewport);
    void Emit(const MeshBatch& batch, const PixelMapper& local, float alpha, float grey,
              const std::optional<PixelRect>& clip);
    void Emit(const std::vector<UIVertex>& vertices, const std::vector<int>& indices,
              const TextureView& texture, const Texture2D* source, bool snapQuads, const PixelMapper& local,
              float alpha, float grey, const std::optional<PixelRect>& clip);
    const UIMesh& CachedMesh(Graphic& graphic);
    std::optional<TextureView> Resolve(const TextureView& texture, const Texture2D* source, float grey);
    void Flush();
    void FinishFrame();
    // Every camera and overlay canvas into the backend.
    void DrawFrame();
    // Draws the screen and writes it as PNG to each path, a band of rows at a time where the backend
    // draws in bands (no whole screen is ever held); whether each was written.
    std::vector<bool> WriteScreen(const std::vector<std::filesystem::path>& paths);
    // Ancestors' clips and group alphas are worked out once per drawing, shared by their elements.
    void ForgetHierarchy();

    FrameLoop& loop_;
    std::unique_ptr<IRenderBackend> backend_;
    RenderSystem* previous_ = nullptr;
    int pumpHook_ = -1;
    int renderHook_ = -1;
    DrawList list_;
    std::vector<MeshBatch> scratch_;
    std::vector<std::filesystem::path> pendingScreenshots_;
    Stats stats_;
    std::uint64_t frame_ = 0;

    struct CachedGraphicMesh {
        std::uint64_t version = 0;
        float rectX = 0, rectY = 0, rectW = 0, rectH = 0;
        UIMesh mesh;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<int, CachedGraphicMesh> meshes_;

    struct GreyCopy {
        std::uint64_t sourceVersion = 0;
        std::vector<Color32> pixels;
        TextureView view;
        bool neutral = false; // the source has no colour: no copy needed
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<std::uint64_t, GreyCopy> greys_; // key: source id * 16 + step
    ClipMemo clipMemo_;
    CanvasGroupMemo groupMemo_;
};

} // namespace engine
