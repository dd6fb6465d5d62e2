#pragma once
// The drawing shared by the window and the offscreen surface: both put an SDL_Renderer under the same
// calls. Textures are uploaded on first use and again when their version changes; copies not drawn
// for a while are freed so that textures that went away do not pile up.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/CopyQueue.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareBlit.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;
struct SDL_Rect;
struct SDL_FRect;

namespace engine {

class SdlRendererBackend : public IRenderBackend {
public:
    ~SdlRendererBackend() override;

    void BeginPass(std::uint64_t target, std::optional<Color> clear) override;
    void SetClip(const std::optional<PixelRect>& clip) override;
    void Draw(const TextureView* texture, std::span<const RenderVertex> vertices,
              std::span<const int> indices) override;
    void EndPass() override;
    void BeginFrame() override;
    void EndFrame() override;
    void InvalidateScreen() override { keptValid_ = false; }
    std::optional<RgbaImage> ReadPixels(std::uint64_t target) override;
    bool CreateRenderTarget(std::uint64_t id, int width, int height) override;
    bool HasRenderTarget(std::uint64_t id) const override { return targets_.count(id) != 0; }
    void ReleaseRenderTarget(std::uint64_t id) override;
    void ReleaseTexture(std::uint64_t id) override;

    std::size_t uploadedTextureCount() const { return textures_.size(); }
    // The last frame that was kept: the screen's pixels it redrew (none when nothing changed; the
    // whole screen when it was drawn whole).
    const softblit::Rect& lastDamage() const { return lastDamage_; }

protected:
    SdlRendererBackend() = default;
    // Takes the renderer (and frees it); drops every uploaded texture and target of the previous one.
    void AdoptRenderer(SDL_Renderer* renderer);
    void DropAll();
    SDL_Renderer* renderer() const { return renderer_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    // The screen passes draw rows [top, top + rows) of the screen (counted from the top) into a
    // surface of that many rows; rows 0 draws it whole.
    void SetDrawnBand(int top, int rows) {
        bandTop_ = rows > 0 ? top : 0;
        bandRows_ = rows > 0 ? rows : 0;
    }
    // The screen's pixels when the renderer draws into memory the backend owns (the offscreen
    // surface): copies of textures then go straight into it instead of through SDL's blitters.
    void SetDirectScreen(const softblit::Target& screen) {
        queue_.Discard();
        directScreen_ = screen;
        keptValid_ = false;
    }
    // Puts the direct copies held back into the screen's memory (after what SDL still holds).
    void FlushDirect();
    // The screen keeps its pixels between frames (drawn into memory, no buffers swapped): frames are
    // then recorded and drawn where they changed. Off draws every frame whole.
    void SetKeepsScreen(bool keeps);
    // Draws the frame being recorded now, before its pixels are read or its textures go away; the
    // rest of the frame is drawn as it comes.
    void FinishRecordedFrame();

private:
    struct Mip {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t version = 0;
        bool linear = true;
        std::uint64_t lastPass = 0;
        // Halved copies for the software renderer's heavy downscaling (level 1 first).
        std::vector<Mip> mips;
        std::uint64_t mipsVersion = 0;
    };
    struct Target {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    SDL_Texture* Resolve(const TextureView& view);
    // The texture to sample at `texelsPerPixel` texels per target pixel: the base, or on the software
    // renderer a halved copy when it shrinks the picture by half or more.
    Mip Level(const TextureView& view, float texelsPerPixel);
    static void DestroyMips(Uploaded& up);
    void SetModulation(SDL_Texture* texture, SDL_Color color);
    void EvictUnused();
    // The current target's rectangle within the clip, in SDL's top-down pixels.
    SDL_Rect DrawBounds() const;
    // Draws a copy of `view` into the screen's memory when it can; false leaves it to SDL.
    bool CopyDirect(const TextureView& view, const SDL_Rect& src, const SDL_FRect& dst, const SDL_Color& color,
                    float scale);
    // Clears the target now if its pass is still waiting to (for the screen drawn directly, first
    // in the queue of direct copies).
    void FlushClear();
    // Both, before SDL draws.
    void FlushForSdl();
    // The texture's runs for direct copies (made again when its version changes); null for large ones.
    const softblit::Runs* RunsOf(const TextureView& view);
    static constexpr std::int64_t kMaxRunTexels = 512 * 512;
    void BeginPassNow(std::uint64_t target, std::optional<Color> clear);
    void EndPassNow();
    void DrawNow(const TextureView* texture, std::span<const RenderVertex> vertices, std::span<const int> indices);
    // Frames kept: the screen pass's calls become steps of `frame_`, drawn at EndFrame.
    void Record(const TextureView* texture, std::span<const RenderVertex> vertices, std::span<const int> indices);
    void RecordCall(const TextureView* texture, std::span<const RenderVertex> vertices, std::span<const int> indices);
    void AddStep(const ScreenStep& step);
    // A texture with pixels, or a render target this renderer holds.
    bool Drawable(const TextureView& texture) const;
    // Draws the recorded frame where it differs from the kept one (or whole) and keeps it.
    void DrawRecorded();
    softblit::Rect ScreenRect() const { return {0, 0, screenWidth_, screenHeight_}; }

    SDL_Renderer* renderer_ = nullptr;
    int screenWidth_ = 0, screenHeight_ = 0;
    std::unordered_map<std::uint64_t, Uploaded> textures_;
    std::unordered_map<std::uint64_t, Target> targets_;
    std::uint64_t passCounter_ = 0;
    std::uint64_t currentTarget_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    int targetTop_ = 0, targetRows_ = 0; // the rows of the target drawn: a band of the screen, or all
    int bandTop_ = 0, bandRows_ = 0;
    struct ClipRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    std::optional<ClipRect> clipRect_; // as set, in SDL's pixels
    bool clipEmpty_ = false;
    softblit::Target directScreen_;
    struct RunTable {
        std::uint64_t version = 0;
        softblit::Runs runs;
        std::uint64_t lastPass = 0;
    };
    std::unordered_map<std::uint64_t, RunTable> runTables_;
    bool sdlPending_ = false;             // SDL may hold draws not yet in the screen's memory
    std::optional<Color32> pendingClear_; // the pass's clear, not yet done
    softblit::CopyQueue queue_;           // direct copies not yet in the screen's memory
    bool software_ = false; // SDL's software renderer

    // Kept frames.
    bool keepsScreen_ = false;
    bool keptValid_ = false;      // the screen shows `kept_`
    bool inFrame_ = false;        // between BeginFrame and EndFrame
    bool frameStarted_ = false;   // this frame's first screen pass has begun
    bool recording_ = false;      // this frame's screen passes are being recorded
    bool recordingPass_ = false;  // the current pass is one of them
    bool clearPending_ = false;   // the recorded pass's clear is the last step, not drawn over yet
    std::optional<softblit::Rect> recordClip_; // the recorded pass's clip, in SDL's pixels
    std::optional<PixelRect> recordClipAsSet_;
    bool recordClipEmpty_ = false;
    ScreenFrame frame_, kept_;
    std::optional<softblit::Rect> limit_; // while a recorded frame is drawn: the damaged rectangle
    softblit::Rect lastDamage_;
    std::vector<ScreenStep> quadSteps_; // the copies of the call being recorded

    std::vector<unsigned char> scratch_; // SDL vertices of one draw
    std::vector<int> pendingIndices_;
    std::unordered_map<SDL_Texture*, std::uint32_t> modulation_; // r, g, b, a as last set
};

} // namespace engine
