/*
 * Turns batches of triangles into pixels through an SDL renderer, or straight into the screen's
 * memory when directScreen_ has pixels. Draw either records a call into frame_ or sends it to
 * DrawNow, which passes exact textured rectangles to CopyDirect or SDL's copy and the rest to
 * SDL's triangles. A recorded frame is replayed by DrawRecorded at EndFrame, limited to the area
 * that differs from kept_, the frame already on screen. Two writers share the screen, so order
 * matters: a pending clear comes first, then queued copies, then SDL's own drawing, and the Flush
 * methods keep that order. passCounter_ dates uploads and run tables so that EvictUnused can free
 * old ones.
 */
#include "engine/render/SdlRendererBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "core/log/Log.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/TextureIds.h"

namespace engine {
namespace {

softblit::Source SourceOf(const TextureView& view) {
    return softblit::Source{view.pixels, view.width, view.height, view.alpha, view.colour};
}

// Uploaded copies not drawn in this many passes are freed (they come back on their next use).
constexpr std::uint64_t kEvictAfterPasses = 1200;

static_assert(sizeof(SDL_Vertex) == sizeof(RenderVertex), "RenderVertex mirrors SDL_Vertex");

} // namespace

// Textures go before the renderer, because SDL_DestroyRenderer frees the textures made from it and
// the handles in the maps would then dangle.
SdlRendererBackend::~SdlRendererBackend() {
    DropAll();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

// Takes ownership of the renderer: the previous one is destroyed here and this one in the
// destructor. Null is accepted and leaves the backend without a renderer, in which state passes,
// draws and reads return early.
void SdlRendererBackend::AdoptRenderer(SDL_Renderer* renderer) {
    // A frame being recorded is lost with the screen it was for.
    recording_ = recordingPass_ = clearPending_ = false;
    // The new screen shows nothing of the last frame, so the next recorded frame must be drawn
    // whole.
    keptValid_ = false;
    frame_.Reset(0, 0);
    kept_.Reset(0, 0);
    DropAll();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = renderer;
    software_ = false;
    sdlPending_ = false;
    pendingClear_.reset();
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // The software renderer filters a scaled copy through a temporary surface and a second pass;
    // it samples the nearest texel instead, as its triangles do anyway.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Leaves modulation_ alone, so a caller that keeps using that map must first erase the entries of
// these textures; DropAll clears the map in one go.
void SdlRendererBackend::DestroyMips(Uploaded& up) {
    for (Mip& m : up.mips)
        if (m.texture) SDL_DestroyTexture(m.texture);
    up.mips.clear();
}

// Queued copies are thrown away first, undrawn, since they hold pointers into runTables_, which is
// cleared just after.
void SdlRendererBackend::DropAll() {
    queue_.Discard();
    modulation_.clear();
    runTables_.clear();
    for (auto& [id, t] : textures_) {
        DestroyMips(t);
        if (t.texture) SDL_DestroyTexture(t.texture);
    }
    textures_.clear();
    for (auto& [id, t] : targets_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    targets_.clear();
}

// Either setting drops the kept frame, so the next recorded frame repaints the full screen before
// any comparison is made again.
void SdlRendererBackend::SetKeepsScreen(bool keeps) {
    keepsScreen_ = keeps;
    keptValid_ = false;
}

void SdlRendererBackend::BeginFrame() {
    // A frame left unfinished is dropped (its textures may have gone); the screen still shows the last.
    recording_ = recordingPass_ = clearPending_ = false;
    // With frameStarted_ false, the first screen pass that follows decides whether the frame is
    // recorded.
    inFrame_ = true;
    frameStarted_ = false;
}

void SdlRendererBackend::EndFrame() {
    inFrame_ = false;
    if (!recording_) return;
    // The flags fall before the replay, because DrawRecorded calls SetClip, which with
    // recordingPass_ still set would store the clip instead of giving it to SDL.
    recording_ = recordingPass_ = clearPending_ = false;
    DrawRecorded();
}

// Ends recording early, for callers that need the pixels now or are about to free something the
// steps refer to. The steps so far are drawn, and the remainder of the frame goes directly to the
// screen.
void SdlRendererBackend::FinishRecordedFrame() {
    if (!recording_) return;
    const bool inPass = recordingPass_;
    recording_ = recordingPass_ = clearPending_ = false;
    DrawRecorded();
    // What follows is drawn over it as it comes, so the screen no longer shows a recorded frame.
    keptValid_ = false;
    // DrawRecorded closed its own pass, so the caller's is opened again without a clear, over what
    // was just drawn. The clip is restored from the form the caller gave, since SetClip does the
    // conversion to top-down rows itself.
    if (inPass) {
        BeginPassNow(0, std::nullopt);
        SetClip(recordClipAsSet_);
    }
}

// Chooses between recording and drawing at once. Passes into a render target are drawn at once
// even while the screen is being recorded, so their textures are filled by the time the recorded
// screen steps that sample them are replayed.
void SdlRendererBackend::BeginPass(std::uint64_t target, std::optional<Color> clear) {
    if (!renderer_) return;
    recordingPass_ = false;
    // The choice is made once, at the frame's first screen pass; later screen passes of a recorded
    // frame add their steps to the same list.
    if (target == 0 && inFrame_ && !frameStarted_) {
        frameStarted_ = true;
        // Compared with the last frame only when it starts from a clear of the whole screen.
        recording_ = keepsScreen_ && directScreen_.pixels && bandRows_ == 0 && clear.has_value();
        if (recording_) frame_.Reset(screenWidth_, screenHeight_);
    }
    if (target == 0 && recording_) {
        recordingPass_ = true;
        // Each pass starts unclipped, as BeginPassNow does for direct drawing.
        recordClip_.reset();
        recordClipAsSet_.reset();
        recordClipEmpty_ = false;
        clearPending_ = false;
        if (clear) {
            ScreenStep step;
            step.kind = ScreenStep::Kind::Clear;
            step.colour = Color32::From(*clear);
            step.bounds = ScreenRect();
            AddStep(step);
        }
        return;
    }
    // Drawing to the screen outside a recording makes kept_ a wrong account of what the screen
    // shows.
    if (target == 0) keptValid_ = false;
    BeginPassNow(target, clear);
}

// Opens a pass in SDL and sets the size, rows and clip that later coordinates depend on. An
// unknown target id is logged and the pass goes to the screen, with currentTarget_ left at 0.
void SdlRendererBackend::BeginPassNow(std::uint64_t target, std::optional<Color> clear) {
    // Copies still queued belong to the previous pass and its target, so they are written before
    // either changes.
    FlushDirect();
    ++passCounter_;
    currentTarget_ = 0;
    targetWidth_ = screenWidth_;
    targetHeight_ = screenHeight_;
    // When bandRows_ is positive the surface holds just that many rows of the screen, starting
    // bandTop_ rows down. targetHeight_ stays the full height for flipping y, while targetRows_ is
    // what can be written.
    targetTop_ = bandTop_;
    targetRows_ = bandRows_ > 0 ? bandRows_ : screenHeight_;
    clipRect_.reset();
    SDL_Texture* texture = nullptr;
    if (target != 0) {
        auto it = targets_.find(target);
        if (it == targets_.end()) {
            core::Log::ErrorF("Render: no render target {}; drawing to the screen instead", target);
        } else {
            texture = it->second.texture;
            currentTarget_ = target;
            targetWidth_ = it->second.width;
            targetHeight_ = it->second.height;
            targetTop_ = 0;
            targetRows_ = it->second.height;
        }
    }
    SDL_SetRenderTarget(renderer_, texture);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipEmpty_ = false;
    pendingClear_.reset();
    if (clear) {
        // The screen drawn directly clears with its first draw, which may cover it whole.
        pendingClear_ = Color32::From(*clear);
        // A render target, or a screen without direct memory, is cleared right away by SDL; there
        // is no draw-time shortcut to wait for.
        if (currentTarget_ != 0 || !directScreen_.pixels) FlushClear();
    }
}

// Takes a rectangle measured from the bottom left and turns it to rows from the top: on a target
// 600 high, y 100 with height 50 becomes top row 600 - 150 = 450. No clip means the whole target,
// whereas a clip of zero or negative size means nothing is drawn.
void SdlRendererBackend::SetClip(const std::optional<PixelRect>& clip) {
    if (!renderer_) return;
    if (recordingPass_) {
        // Kept unconverted as well, for FinishRecordedFrame to hand back to SetClip.
        recordClipAsSet_ = clip;
        recordClip_.reset();
        recordClipEmpty_ = clip && (clip->width <= 0 || clip->height <= 0);
        if (clip && !recordClipEmpty_)
            recordClip_ = softblit::Rect{clip->x, screenHeight_ - (clip->y + clip->height), clip->width, clip->height};
        return;
    }
    clipRect_.reset();
    if (!clip) {
        clipEmpty_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    clipEmpty_ = clip->width <= 0 || clip->height <= 0;
    // SDL is not told about an empty clip; DrawNow returns early on clipEmpty_ instead.
    if (clipEmpty_) return;
    // Subtracting targetTop_ makes the row relative to the band. With a band starting at row 200,
    // the top row 450 of a 600 high screen becomes 250.
    SDL_Rect r{clip->x, targetHeight_ - (clip->y + clip->height) - targetTop_, clip->width, clip->height};
    SDL_RenderSetClipRect(renderer_, &r);
    clipRect_ = ClipRect{r.x, r.y, r.w, r.h};
}

// The part of the target that can be written, in rows from the band's top. Both CopyDirect and
// ClipCopy cut to it.
SDL_Rect SdlRendererBackend::DrawBounds() const {
    const SDL_Rect target{0, 0, targetWidth_, targetRows_};
    if (!clipRect_) return target;
    const SDL_Rect clip{clipRect_->x, clipRect_->y, clipRect_->w, clipRect_->h};
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_IntersectRect(&target, &clip, &bounds);
    return bounds;
}

// Finds the SDL texture for a view, creating it and uploading its texels when the size or version
// differs from what was uploaded. Gives null for an unknown render target, a view without texels
// or a failed creation, and callers then skip the draw.
SDL_Texture* SdlRendererBackend::Resolve(const TextureView& view) {
    if (view.renderTarget) {
        auto it = targets_.find(view.id);
        return it == targets_.end() ? nullptr : it->second.texture;
    }
    if (!view.hasTexels() || view.width <= 0 || view.height <= 0) return nullptr;
    Uploaded& up = textures_[view.id];
    const bool sizeChanged = up.texture && (up.width != view.width || up.height != view.height);
    if (sizeChanged) {
        // modulation_ is keyed by texture address. An entry left behind could match a later
        // texture at the same address and make SetModulation skip a tint that was never set.
        modulation_.erase(up.texture);
        for (const Mip& m : up.mips)
            modulation_.erase(m.texture);
        DestroyMips(up);
        SDL_DestroyTexture(up.texture);
        up.texture = nullptr;
    }
    if (!up.texture) {
        up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                       view.width, view.height);
        if (!up.texture) {
            core::Log::ErrorF("Render: cannot make a {}x{} texture: {}", view.width, view.height,
                              SDL_GetError());
            // Removes the entry made by the lookup above, so no record without a texture stays in
            // the map and the next draw tries again.
            textures_.erase(view.id);
            return nullptr;
        }
        SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
        up.width = view.width;
        up.height = view.height;
        up.version = view.version + 1; // forces the first upload
    }
    if (up.version != view.version) {
        // Engine rows are bottom first; SDL's are top first, as render targets are. Turning the rows
        // over at upload gives every texture the same orientation (v = 1 - the engine's v).
        void* pixels = nullptr;
        // SDL chooses the row stride of a locked texture and it may exceed width * 4, so each
        // row's address is worked out from pitch.
        int pitch = 0;
        if (SDL_LockTexture(up.texture, nullptr, &pixels, &pitch) == 0) {
            for (int y = 0; y < view.height; ++y)
                view.ReadRow(view.height - 1 - y,
                             reinterpret_cast<Color32*>(static_cast<std::uint8_t*>(pixels) +
                                                        static_cast<std::size_t>(y) * pitch));
            SDL_UnlockTexture(up.texture);
        }
        up.version = view.version;
    }
    if (up.linear != view.linear || up.lastPass == 0) {
        SDL_SetTextureScaleMode(up.texture,
                                view.linear && !software_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        up.linear = view.linear;
    }
    // Marks the texture as used in this pass, which puts off its eviction.
    up.lastPass = passCounter_;
    return up.texture;
}

// Picks a halved copy for strong shrinking on the software renderer, which samples the nearest
// texel and would otherwise skip over detail. In other cases it gives the full texture. Levels are
// built on demand and stored in up.mips, where index 0 is the half-size one.
SdlRendererBackend::Mip SdlRendererBackend::Level(const TextureView& view, float texelsPerPixel) {
    Mip base;
    base.width = view.width;
    base.height = view.height;
    if (!software_ || view.renderTarget || !view.hasTexels() || texelsPerPixel < 1.5f) {
        base.texture = Resolve(view);
        return base;
    }
    auto it = textures_.find(view.id);
    // In this branch nothing is uploaded: the caller must have run Resolve for the view already,
    // otherwise the result has a null texture.
    if (it == textures_.end()) return base;
    Uploaded& up = it->second;
    base.texture = up.texture;
    // The nearest power of two, at most 6 halvings. For 1.5 texels per pixel log2 is 0.58 and
    // rounds to level 1; for 3 it is 1.58 and rounds to level 2, a quarter of the size.
    const int level = std::min(6, static_cast<int>(std::lround(std::log2(texelsPerPixel))));
    if (level <= 0) return base;
    // New texels make every stored level stale, so they are dropped together and rebuilt as they
    // are asked for.
    if (up.mipsVersion != view.version) {
        for (const Mip& m : up.mips)
            modulation_.erase(m.texture);
        DestroyMips(up);
        up.mipsVersion = view.version;
    }
    if (static_cast<int>(up.mips.size()) >= level) return up.mips[level - 1];
    // Halve from the picture up to the wanted level, averaging colours by their alpha so that
    // transparent texels do not darken the edges.
    int w = view.width, h = view.height;
    // Halving starts from the full picture even when some levels exist, since their pixels are
    // kept just in SDL. Those levels are recomputed but not uploaded again.
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        view.ReadRow(y, pixels.data() + static_cast<std::size_t>(y) * w);
    for (int k = 1; k <= level; ++k) {
        // A single texel cannot be halved, so a small picture may end with fewer levels than asked
        // for.
        if (w == 1 && h == 1) break;
        // Odd sizes round up, so that the last row and column are kept: a width of 5 gives 3.
        const int nw = std::max(1, (w + 1) / 2), nh = std::max(1, (h + 1) / 2);
        std::vector<Color32> next(static_cast<std::size_t>(nw) * nh);
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                int n = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        // Past an odd edge the last texel is read twice. With width 5, x = 2 wants
                        // columns 4 and 5 and gets column 4 both times, so n still reaches 4.
                        const int sx = std::min(w - 1, 2 * x + dx), sy = std::min(h - 1, 2 * y + dy);
                        const Color32 p = pixels[static_cast<std::size_t>(sy) * w + sx];
                        r += p.r * p.a;
                        g += p.g * p.a;
                        b += p.b * p.a;
                        a += p.a;
                        ++n;
                    }
                Color32& o = next[static_cast<std::size_t>(y) * nw + x];
                // Alpha is the plain mean while colour is divided by the summed alpha. One opaque
                // red texel among three clear ones gives alpha 255 / 4, rounded to 64, and a red
                // of 255 * 255 / 255 = 255, not a darkened red.
                o.a = static_cast<std::uint8_t>(std::lround(a / n));
                if (a > 0) {
                    o.r = static_cast<std::uint8_t>(std::lround(r / a));
                    o.g = static_cast<std::uint8_t>(std::lround(g / a));
                    o.b = static_cast<std::uint8_t>(std::lround(b / a));
                }
            }
        pixels.swap(next);
        w = nw;
        h = nh;
        // This level was uploaded by an earlier call; its pixels were needed here as the input for
        // the next halving.
        if (k <= static_cast<int>(up.mips.size())) continue;
        Mip m;
        m.width = w;
        m.height = h;
        m.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        // When SDL cannot make the level, the smallest one that exists is used, or the full
        // texture if there is none.
        if (!m.texture) return up.mips.empty() ? base : up.mips.back();
        SDL_SetTextureBlendMode(m.texture, SDL_BLENDMODE_BLEND);
        // ReadRow gave the rows bottom first, so they are turned over here to match the
        // orientation Resolve uploads.
        std::vector<Color32> flipped(pixels.size());
        for (int y = 0; y < h; ++y)
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                        flipped.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
        SDL_UpdateTexture(m.texture, nullptr, flipped.data(), w * 4);
        up.mips.push_back(m);
    }
    // Clamped to the levels that exist, because the halving may have stopped at 1 x 1.
    return up.mips.empty() ? base : up.mips[std::min<std::size_t>(level, up.mips.size()) - 1];
}

namespace {

// Texels of a texture of size w x h per target pixel over one triangle.
float TexelsPerPixel(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int w, int h) {
    // Cross products give twice the triangle's area in pixels and in texels, and the factor
    // cancels in the ratio. A 64 x 64 texture drawn over 32 x 32 pixels gives 4096 / 1024 = 4,
    // whose root is 2 texels per pixel along an axis. A triangle with almost no area counts as 1,
    // so it asks for no halving.
    const float pixelArea = std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                      (c.position.x - a.position.x) * (b.position.y - a.position.y));
    const float texelArea = std::fabs((b.tex_coord.x - a.tex_coord.x) * (c.tex_coord.y - a.tex_coord.y) -
                                      (c.tex_coord.x - a.tex_coord.x) * (b.tex_coord.y - a.tex_coord.y)) *
                            static_cast<float>(w) * static_cast<float>(h);
    return pixelArea > 1e-6f ? std::sqrt(texelArea / pixelArea) : 1.0f;
}

// An axis-aligned rectangle drawn as two triangles, with texture coordinates that follow the axes and
// one colour: such quads go through SDL's copy, which samples exactly (the software renderer's
// textured triangles are off by a texel here and there).
struct QuadCopy {
    // AsQuadCopy fills this with whole pixel values, held as floats for SDL_RenderCopyF;
    // CopyDirect and Record rely on that when they cast them to int.
    SDL_FRect dst;
    SDL_Rect src;
    SDL_Color color;
};

bool NearInt(float v) {
    // Allows for the rounding error of turning a texel position into a 0 to 1 coordinate and back.
    return std::fabs(v - std::round(v)) < 0.02f;
}

// The vertices in SDL's pixels (y down from the top of a target `height` rows tall, v down).
SDL_Vertex* ToSdlVertices(std::vector<unsigned char>& scratch, std::span<const RenderVertex> vertices, float height) {
    // The result lives in the caller's scratch buffer and holds until that buffer is next resized,
    // so a second conversion into it replaces the first.
    scratch.resize(vertices.size() * sizeof(SDL_Vertex));
    auto* out = reinterpret_cast<SDL_Vertex*>(scratch.data());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const RenderVertex& v = vertices[i];
        out[i].position = {v.x, height - v.y};
        out[i].color = {v.r, v.g, v.b, v.a};
        out[i].tex_coord = {v.u, 1.0f - v.v};
    }
    return out;
}

// Tests whether six indices form a plain rectangle and, if so, describes it as a copy. The order
// in which the triangles name the corners does not matter. On false the caller must draw the
// triangles as they are, and `out` is not to be used.
bool AsQuadCopy(const SDL_Vertex* v, const int* tri, int texW, int texH, QuadCopy& out) {
    int ids[6];
    for (int k = 0; k < 6; ++k)
        ids[k] = tri[k];
    int unique[4], n = 0;
    for (int id : ids) {
        bool seen = false;
        for (int k = 0; k < n; ++k)
            seen |= unique[k] == id;
        if (!seen) {
            // A fifth distinct vertex means the two triangles do not share an edge by index.
            if (n == 4) return false;
            unique[n++] = id;
        }
    }
    if (n != 4) return false;
    float x0 = v[unique[0]].position.x, x1 = x0, y0 = v[unique[0]].position.y, y1 = y0;
    for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, v[unique[k]].position.x);
        x1 = std::max(x1, v[unique[k]].position.x);
        y0 = std::min(y0, v[unique[k]].position.y);
        y1 = std::max(y1, v[unique[k]].position.y);
    }
    // A rectangle thinner than this would have its left and right, or top and bottom, taken for
    // the same edge in the corner test below.
    if (x1 - x0 < 1e-3f || y1 - y0 < 1e-3f) return false;
    float uL = 0, uR = 0, vT = 0, vB = 0;
    int corners = 0;
    const SDL_Color c = v[unique[0]].color;
    for (int k = 0; k < 4; ++k) {
        const SDL_Vertex& p = v[unique[k]];
        const bool left = std::fabs(p.position.x - x0) < 1e-3f, right = std::fabs(p.position.x - x1) < 1e-3f;
        const bool top = std::fabs(p.position.y - y0) < 1e-3f, bottom = std::fabs(p.position.y - y1) < 1e-3f;
        if ((!left && !right) || (!top && !bottom)) return false;
        if (p.color.r != c.r || p.color.g != c.g || p.color.b != c.b || p.color.a != c.a) return false;
        // One bit for each corner: top left 1, top right 2, bottom left 4, bottom right 8. The sum
        // 15 checked after the loop shows that the four vertices sit on four different corners.
        corners |= (left ? 1 : 2) << (top ? 0 : 2);
        if (left && top) {
            uL = p.tex_coord.x;
            vT = p.tex_coord.y;
        }
        if (right && bottom) {
            uR = p.tex_coord.x;
            vB = p.tex_coord.y;
        }
    }
    if (corners != 15) return false;
    // Each corner's texture coordinates must agree with the rectangle's (no rotation or shear).
    for (int k = 0; k < 4; ++k) {
        const SDL_Vertex& p = v[unique[k]];
        const float u = std::fabs(p.position.x - x0) < 1e-3f ? uL : uR;
        const float w = std::fabs(p.position.y - y0) < 1e-3f ? vT : vB;
        if (std::fabs(p.tex_coord.x - u) > 1e-5f || std::fabs(p.tex_coord.y - w) > 1e-5f) return false;
    }
    // The source rectangle in texels. In a texture 256 wide, u from 0.25 to 0.5 gives sx = 64 and
    // sw = 64. A source that starts or ends between texels is refused below, as a copy takes whole
    // ones.
    const float sx = uL * texW, sy = vT * texH, sw = (uR - uL) * texW, sh = (vB - vT) * texH;
    if (sw <= 0.5f || sh <= 0.5f) return false; // mirrored or empty: left to the triangles
    if (!NearInt(sx) || !NearInt(sy) || !NearInt(sw) || !NearInt(sh)) return false;
    // Whole pixels, each edge rounded on its own, so that neighbouring quads (a nine-slice) meet
    // without a seam.
    const float rx0 = std::round(x0), ry0 = std::round(y0), rx1 = std::round(x1), ry1 = std::round(y1);
    // Rounding can leave a sliver with no pixels, such as 10.1 to 10.4, where both edges become
    // 10.
    if (rx1 <= rx0 || ry1 <= ry0) return false;
    out.dst = {rx0, ry0, rx1 - rx0, ry1 - ry0};

    out.src = {static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
               static_cast<int>(std::lround(sw)), static_cast<int>(std::lround(sh))};
    out.color = c;
    return true;
}

// Cuts a copy down to the part inside `bounds`, with the matching part of its source rounded to whole
// texels as SDL's own clipping does. The software renderer scales a copy that crosses the target's
// edge through a temporary surface as large as the whole copy, which for a backdrop far larger than
// the screen is hundreds of megabytes. False when nothing of it is inside.
bool ClipCopy(QuadCopy& q, const SDL_Rect& bounds) {
    const float bx0 = static_cast<float>(bounds.x), by0 = static_cast<float>(bounds.y);
    const float bx1 = bx0 + static_cast<float>(bounds.w), by1 = by0 + static_cast<float>(bounds.h);
    // The overlap of the destination and the bounds; touching edges count as no overlap.
    const float x0 = std::max(q.dst.x, bx0), y0 = std::max(q.dst.y, by0);
    const float x1 = std::min(q.dst.x + q.dst.w, bx1), y1 = std::min(q.dst.y + q.dst.h, by1);
    if (x1 <= x0 || y1 <= y0) return false;
    // Wholly inside: the source stays exactly as it was, with no rounding.
    if (x0 == q.dst.x && y0 == q.dst.y && x1 == q.dst.x + q.dst.w && y1 == q.dst.y + q.dst.h) return true;
    // One axis: the source span [s, s + length) drawn over [d, d + size), cut to [c0, c1).
    auto cut = [](int s, int length, float d, float size, float c0, float c1, int& outStart, int& outLength) {
        const double k = length / static_cast<double>(size);
        int a = static_cast<int>(std::lround(s + (c0 - d) * k));
        int b = static_cast<int>(std::lround(s + (c1 - d) * k));
        // Keeps at least one texel, and stays within the original span, however thin the visible
        // part is. For a source of 100 texels drawn over 200 pixels and cut to pixels 50 to 150, k
        // is 0.5 and the result is texels 25 to 75.
        a = std::clamp(a, s, s + length - 1);
        b = std::clamp(b, a + 1, s + length);
        outStart = a;
        outLength = b - a;
    };
    cut(q.src.x, q.src.w, q.dst.x, q.dst.w, x0, x1, q.src.x, q.src.w);
    cut(q.src.y, q.src.h, q.dst.y, q.dst.h, y0, y1, q.src.y, q.src.h);
    q.dst = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

} // namespace

void SdlRendererBackend::Draw(const TextureView* texture, std::span<const RenderVertex> vertices,
                              std::span<const int> indices) {
    if (recordingPass_)
        Record(texture, vertices, indices);
    else
        DrawNow(texture, vertices, indices);
}

// Draws a call at once. Textured calls are walked in order: exact rectangles become copies, and
// the triangles between them are gathered and sent together, so what overlaps is still painted in
// the order given.
void SdlRendererBackend::DrawNow(const TextureView* texture, std::span<const RenderVertex> vertices,
                                 std::span<const int> indices) {
    if (!renderer_ || clipEmpty_ || vertices.empty()) return;
    // Blended at no opacity changes nothing (an invisible hit area), however large.
    if (std::all_of(vertices.begin(), vertices.end(), [](const RenderVertex& v) { return v.a == 0; })) return;
    const bool textured = texture && texture->id != 0;
    int texW = 0, texH = 0;
    if (textured) {
        if (!Drawable(*texture)) return;
        texW = texture->width;
        texH = texture->height;
    }
    // Heights are counted from the band's top. With a screen of 600 and a band starting at row
    // 200, an engine y of 300 lands on row 400 - 300 = 100 of the band.
    SDL_Vertex* out = ToSdlVertices(scratch_, vertices, static_cast<float>(targetHeight_ - targetTop_));
    auto report = [] {
        // A failing renderer would otherwise fill the log, so just the first failure in the
        // program's life is reported.
        static bool reported = false;
        if (!reported) core::Log::ErrorF("Render: drawing failed: {}", SDL_GetError());
        reported = true;
    };
    // Uploaded on the first draw that goes through SDL; copies drawn directly need no upload.
    SDL_Texture* sdlTexture = nullptr;
    bool resolved = !textured;
    auto uploaded = [&]() -> SDL_Texture* {
        if (!resolved) {
            sdlTexture = Resolve(*texture);
            resolved = true;
        }
        return sdlTexture;
    };
    // Triangles sample one texture per call: the level suiting the call's first triangle.
    SDL_Texture* triangleTexture = nullptr;
    bool triangleResolved = !textured;
    auto drawTriangles = [&](const int* idx, std::size_t count) {
        if (count == 0) return;
        // Runs once per call, however many runs of triangles are sent, so they all sample the same
        // level.
        if (!triangleResolved) {
            triangleResolved = true;
            // The upload comes before Level, which expects the texture to be in textures_ already.
            triangleTexture = uploaded();
            if (triangleTexture && software_ && vertices.size() >= 3) {
                const int a = indices.empty() ? 0 : indices[0], b = indices.empty() ? 1 : indices[1],
                          c = indices.empty() ? 2 : indices[2];
                if (SDL_Texture* level = Level(*texture, TexelsPerPixel(out[a], out[b], out[c], texW, texH)).texture)
                    triangleTexture = level;
            }
        }
        if (textured && !triangleTexture) return;
        // Clears and copies that came earlier must be in memory before SDL draws over them.
        FlushForSdl();
        // The vertices carry their own colours; a tint left on the texture by an earlier copy
        // would multiply them a second time.
        if (triangleTexture) SetModulation(triangleTexture, SDL_Color{255, 255, 255, 255});
        if (SDL_RenderGeometry(renderer_, triangleTexture, out, static_cast<int>(vertices.size()), idx,
                               static_cast<int>(count)) != 0)
            report();
        // SDL may hold this in its batch, so FlushDirect has to flush it before the queue writes
        // to the same pixels.
        sdlPending_ = true;
    };
    if (indices.empty()) {
        // Without indices the vertices are taken in order, three to a triangle, so a plain 0, 1,
        // 2, ... list stands in.
        pendingIndices_.clear();
        for (std::size_t i = 0; i < vertices.size(); ++i)
            pendingIndices_.push_back(static_cast<int>(i));
        drawTriangles(pendingIndices_.data(), pendingIndices_.size());
        return;
    }
    if (!textured) {
        drawTriangles(indices.data(), indices.size());
        return;
    }
    // Runs of triangles go to SDL together; each exact quad between them is copied.
    pendingIndices_.clear();
    std::size_t i = 0;
    while (i + 2 < indices.size()) {
        QuadCopy q;
        // A rectangle needs six indices. When the test fails, a single triangle is moved on, so a
        // rectangle that starts at the next triangle is still found.
        if (i + 5 < indices.size() && AsQuadCopy(out, indices.data() + i, texW, texH, q)) {
            // Triangles gathered so far come before this rectangle in the call and must lie
            // beneath it.
            drawTriangles(pendingIndices_.data(), pendingIndices_.size());
            pendingIndices_.clear();
            i += 6;
            // Texels per pixel along the axis that shrinks least, so a picture squeezed in one
            // direction is not blurred in the other.
            const float scale = std::min(q.src.w / q.dst.w, q.src.h / q.dst.h);
            if (CopyDirect(*texture, q.src, q.dst, q.color, scale)) continue;
            SDL_Texture* source = uploaded();
            if (!source) continue;
            if (software_ && scale >= 1.5f) {
                // A halved copy shrinks less; its rectangle must still fall on whole texels.
                const Mip m = Level(*texture, scale);
                QuadCopy mq;
                // i has already moved past the quad, hence the - 6. A source starting at texel 3
                // would start at 1.5 in the half-size level; the test then fails and the full
                // texture is used.
                if (m.texture && m.texture != source && AsQuadCopy(out, indices.data() + i - 6, m.width, m.height, mq)) {
                    q = mq;
                    source = m.texture;
                }
            }
            if (ClipCopy(q, DrawBounds())) {
                FlushForSdl();
                SetModulation(source, q.color);
                if (SDL_RenderCopyF(renderer_, source, &q.src, &q.dst) != 0) report();
                sdlPending_ = true;
            }
            continue;
        }
        pendingIndices_.insert(pendingIndices_.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                               indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
        i += 3;
    }
    drawTriangles(pendingIndices_.data(), pendingIndices_.size());
}

// Tells whether a view has anything to draw from without uploading it, so it can be asked while
// recording.
bool SdlRendererBackend::Drawable(const TextureView& texture) const {
    return texture.renderTarget ? targets_.count(texture.id) != 0
                                : texture.hasTexels() && texture.width > 0 && texture.height > 0;
}

void SdlRendererBackend::AddStep(const ScreenStep& step) {
    frame_.steps.push_back(step);
    // True just while the latest step is a clear, which is what lets Record recolour that step
    // through steps.back().
    clearPending_ = step.kind == ScreenStep::Kind::Clear;
}

// Turns a call into steps for DrawRecorded. A call made wholly of exact rectangles becomes one
// Copy step for each, and those can be cut to the damaged area; anything else is stored as a
// single Call step.
void SdlRendererBackend::Record(const TextureView* texture, std::span<const RenderVertex> vertices,
                                std::span<const int> indices) {
    if (recordClipEmpty_ || vertices.empty()) return;
    if (std::all_of(vertices.begin(), vertices.end(), [](const RenderVertex& v) { return v.a == 0; })) return;
    const bool textured = texture && texture->id != 0;
    if (textured && !Drawable(*texture)) return;
    // Only calls made of copies that go straight into memory are split into steps that a clip may cut.
    if (!textured || texture->renderTarget || indices.empty() || indices.size() % 6 != 0) {
        RecordCall(texture, vertices, indices);
        return;
    }
    SDL_Vertex* out = ToSdlVertices(scratch_, vertices, static_cast<float>(screenHeight_));
    const softblit::Rect screen = ScreenRect();
    const softblit::Rect clip = recordClip_ ? Intersection(*recordClip_, screen) : screen;
    // Gathered apart from frame_, because one unsuitable rectangle sends the entire call to
    // RecordCall and steps already added would then be drawn twice.
    quadSteps_.clear();
    for (std::size_t i = 0; i < indices.size(); i += 6) {
        QuadCopy q;
        if (!AsQuadCopy(out, indices.data() + i, texture->width, texture->height, q) ||
            std::min(q.src.w / q.dst.w, q.src.h / q.dst.h) >= 1.5f) {
            RecordCall(texture, vertices, indices);
            return;
        }
        ScreenStep step;
        step.kind = ScreenStep::Kind::Copy;
        step.texture = *texture;
        step.src = {q.src.x, q.src.y, q.src.w, q.src.h};
        step.dst = {static_cast<int>(q.dst.x), static_cast<int>(q.dst.y), static_cast<int>(q.dst.w),
                    static_cast<int>(q.dst.h)};
        step.colour = Color32{q.color.r, q.color.g, q.color.b, q.color.a};
        step.clip = clip;
        step.bounds = Intersection(step.dst, clip);
        quadSteps_.push_back(step);
    }
    const softblit::Source source = SourceOf(*texture);
    for (const ScreenStep& step : quadSteps_) {
        // Outside the clip or fully transparent: it changes no pixel and would just add to the
        // comparison.
        if (step.bounds.w <= 0 || step.colour.a == 0) continue;
        // One opaque colour over the whole screen right after its clear is the clear's colour.
        const bool whole = clip.w == screen.w && clip.h == screen.h && step.dst.x <= 0 && step.dst.y <= 0 &&
                           step.dst.x + step.dst.w >= screen.w && step.dst.y + step.dst.h >= screen.h;
        Color32 colour;
        if (clearPending_ && whole && softblit::UniformOpaque(source, step.src, step.colour, colour)) {
            // The clear takes the picture's colour and no copy is added, so a backdrop costs no
            // second fill of the screen. clearPending_ stays set, and another such cover can
            // replace the colour again.
            frame_.steps.back().colour = colour;
            continue;
        }
        AddStep(step);
    }
}

// Copies the call's vertices and indices to the end of the frame's shared arrays and notes the
// ranges, because the caller's spans need not outlive the call. Vertices must not be empty; Record
// has checked that.
void SdlRendererBackend::RecordCall(const TextureView* texture, std::span<const RenderVertex> vertices,
                                    std::span<const int> indices) {
    ScreenStep step;
    step.kind = ScreenStep::Kind::Call;
    if (texture && texture->id != 0) step.texture = *texture;
    const softblit::Rect screen = ScreenRect();
    step.clipped = recordClip_.has_value();
    if (recordClip_) step.clip = *recordClip_;
    step.firstVertex = static_cast<std::uint32_t>(frame_.vertices.size());
    step.vertexCount = static_cast<std::uint32_t>(vertices.size());
    step.firstIndex = static_cast<std::uint32_t>(frame_.indices.size());
    step.indexCount = static_cast<std::uint32_t>(indices.size());
    frame_.vertices.insert(frame_.vertices.end(), vertices.begin(), vertices.end());
    frame_.indices.insert(frame_.indices.end(), indices.begin(), indices.end());
    // Every pixel its triangles or copies can reach, with a pixel to spare for SDL's rounding.
    float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
    for (const RenderVertex& v : vertices) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    const float h = static_cast<float>(screenHeight_);
    // Converting a float outside int's range is undefined, and 1e8 also leaves room for the extra
    // pixel and for the subtraction of left from right.
    auto pixel = [](float f) { return static_cast<int>(std::clamp(f, -1e8f, 1e8f)); };
    const int left = pixel(std::floor(x0)) - 1, right = pixel(std::ceil(x1)) + 1;
    // The largest y is the highest row. On a screen of 600, y from 10 to 50 covers rows 550 to
    // 590, widened here to 549 and 591.
    const int top = pixel(std::floor(h - y1)) - 1, bottom = pixel(std::ceil(h - y0)) + 1;
    step.bounds = Intersection(softblit::Rect{left, top, right - left, bottom - top},
                               step.clipped ? Intersection(step.clip, screen) : screen);
    if (step.bounds.w <= 0) {
        // Nothing of it reaches the screen, so the vertices and indices added above are taken back
        // off the ends.
        frame_.vertices.resize(step.firstVertex);
        frame_.indices.resize(step.firstIndex);
        return;
    }
    AddStep(step);
}

// Replays the recorded steps within the damaged area, or over the whole screen when there is no
// valid kept frame. If nothing differs, no pass is opened at all. Callers must have cleared the
// recording flags first.
void SdlRendererBackend::DrawRecorded() {
    const softblit::Rect screen = ScreenRect();
    const softblit::Rect damage = keptValid_ ? FrameDamage(kept_, frame_) : screen;
    lastDamage_ = damage;
    if (damage.w > 0 && damage.h > 0) {
        BeginPassNow(0, std::nullopt);
        // Confines clears to the damage. It must last until EndPassNow has run, which may still
        // carry out a pending clear.
        limit_ = damage;
        for (const ScreenStep& step : frame_.steps) {
            if (!Overlaps(step.bounds, damage)) continue;
            switch (step.kind) {
            case ScreenStep::Kind::Clear:
                // FlushClear expects an empty queue, so copies from before this clear are written
                // out first.
                FlushDirect();
                pendingClear_ = step.colour;
                break;
            case ScreenStep::Kind::Copy:
                FlushClear();
                // The step's clip is narrowed to the damage; pixels outside it already show the
                // right picture and blending over them again would alter them.
                queue_.Add({SourceOf(step.texture), step.src,
                            step.dst, Intersection(step.clip, damage), step.colour, RunsOf(step.texture),
                            step.texture.id, step.texture.version});
                break;
            case ScreenStep::Kind::Call:
                // Drawn whole with its own clip: the damage holds all of it.
                if (step.clipped)
                    SetClip(PixelRect{step.clip.x, screenHeight_ - (step.clip.y + step.clip.h), step.clip.w,
                                      step.clip.h});
                else
                    SetClip(std::nullopt);
                DrawNow(step.texture.id ? &step.texture : nullptr,
                        std::span<const RenderVertex>(frame_.vertices.data() + step.firstVertex, step.vertexCount),
                        std::span<const int>(frame_.indices.data() + step.firstIndex, step.indexCount));
                break;
            }
        }
        EndPassNow();
        limit_.reset();
    }
    // The frame just drawn becomes the one to compare with, and the old one is emptied for the
    // next recording.
    std::swap(kept_, frame_);
    frame_.Reset(screenWidth_, screenHeight_);
    keptValid_ = true;
}

// Queues a copy that writes into the screen's memory. True means the copy is dealt with, including
// when it merely changed the pending clear; false leaves it to SDL.
bool SdlRendererBackend::CopyDirect(const TextureView& view, const SDL_Rect& srcRect, const SDL_FRect& dstRect,
                                    const SDL_Color& color, float scale) {
    // Shrinking copies keep SDL's halved textures, and render targets live inside SDL.
    if (currentTarget_ != 0 || !directScreen_.pixels || view.renderTarget || !view.hasTexels() || scale >= 1.5f)
        return false;
    const SDL_Rect bounds = DrawBounds();
    const softblit::Source source = SourceOf(view);
    const softblit::Rect src{srcRect.x, srcRect.y, srcRect.w, srcRect.h};
    const softblit::Rect dst{static_cast<int>(dstRect.x), static_cast<int>(dstRect.y), static_cast<int>(dstRect.w),
                             static_cast<int>(dstRect.h)};
    const Color32 tint{color.r, color.g, color.b, color.a};
    const softblit::Runs* runs = RunsOf(view);
    if (pendingClear_) {
        // One opaque colour over the whole screen (a backdrop) is the screen's clear colour.
        const bool whole = bounds.x == 0 && bounds.y == 0 && bounds.w == targetWidth_ && bounds.h == targetRows_ &&
                           dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= targetWidth_ && dst.y + dst.h >= targetRows_;
        Color32 colour;
        if (whole && softblit::UniformOpaque(source, src, tint, colour)) {
            // The picture hides the clear completely, so its colour replaces the clear's and
            // nothing is queued.
            pendingClear_ = colour;
            return true;
        }
        FlushClear();
    }
    // The queue holds references to the texels and runs, not copies, so both must stay in place
    // until FlushDirect; ReleaseTexture flushes for this reason.
    queue_.Add({source, src, dst, softblit::Rect{bounds.x, bounds.y, bounds.w, bounds.h}, tint, runs, view.id,
                view.version});
    return true;
}

// Gives the stored runs of a picture, building them on first use and again when its version
// changes. Null means the copy is drawn without them. The pointer leads into runTables_ and ends
// with the entry there.
const softblit::Runs* SdlRendererBackend::RunsOf(const TextureView& view) {
    // Shapes and cells; a larger picture's runs would cost more memory than they save. So would a
    // glyph page's: nearly every texel at a glyph's edge is a run of its own, at 12 bytes.
    if (static_cast<std::int64_t>(view.width) * view.height > kMaxRunTexels) return nullptr;
    // The top eight bits of an id tell its range.
    if ((view.id >> 56) == static_cast<std::uint64_t>(TextureIds::Range::GlyphPage)) return nullptr;
    RunTable& table = runTables_[view.id];
    if (table.runs.empty() || table.version != view.version) {
        table.runs = softblit::Runs(SourceOf(view));
        table.version = view.version;
    }
    table.lastPass = passCounter_;
    return &table.runs;
}

// Carries out the clear that BeginPassNow or DrawRecorded put off. Calling it with none pending
// does nothing, so it can stand before each draw.
void SdlRendererBackend::FlushClear() {
    if (!pendingClear_) return;
    const Color32 c = *pendingClear_;
    pendingClear_.reset();
    if (currentTarget_ == 0 && directScreen_.pixels) {
        // The queue is empty while the pass waits to clear: the clear goes first.
        if (limit_)
            queue_.SetClear(softblit::Pack(c), *limit_);
        else
            queue_.SetClear(softblit::Pack(c));
        return;
    }
    // SDL_RenderClear ignores the clip rectangle, so the target is filled whole whatever clip is
    // set.
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    sdlPending_ = true;
}

// Writes the queued copies to the screen's memory. SDL's batched commands were issued earlier, so
// they are flushed first; otherwise they would land on top of the copies.
void SdlRendererBackend::FlushDirect() {
    if (queue_.empty()) return;
    if (sdlPending_) {
        SDL_RenderFlush(renderer_);
        sdlPending_ = false;
    }
    queue_.Draw(directScreen_);
}

void SdlRendererBackend::FlushForSdl() {
    // The clear goes first because, for a directly drawn screen, it is itself put in the queue
    // that the next line draws.
    FlushClear();
    FlushDirect();
}

void SdlRendererBackend::SetModulation(SDL_Texture* texture, SDL_Color color) {
    // The software renderer rebuilds its blitter whenever a texture's modulation changes, so it is
    // only set when it does.
    auto& current = modulation_[texture];
    // All four channels in one number, so that a single comparison tells whether the tint changed.
    const std::uint32_t packed = (std::uint32_t{color.r} << 24) | (std::uint32_t{color.g} << 16) |
                                 (std::uint32_t{color.b} << 8) | color.a;
    if (current == packed) return;
    current = packed;
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

// A recorded pass merely stops taking steps; its drawing waits for EndFrame or
// FinishRecordedFrame. Resetting clearPending_ keeps a later pass from folding a backdrop into
// this one's clear.
void SdlRendererBackend::EndPass() {
    if (!renderer_) return;
    if (recordingPass_) {
        recordingPass_ = clearPending_ = false;
        return;
    }
    EndPassNow();
}

void SdlRendererBackend::EndPassNow() {
    // A pass that cleared and drew nothing still has its clear waiting here.
    FlushClear();
    FlushDirect();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipRect_.reset();
    clipEmpty_ = false;
    // Eviction comes after the flush, when no queued copy points into the run tables any more.
    if (currentTarget_ == 0) EvictUnused();
}

// Frees uploads and run tables last used more than kEvictAfterPasses passes ago: at pass 5000,
// those last used before pass 3800. Render targets are left alone, since their content could not
// be uploaded again.
void SdlRendererBackend::EvictUnused() {
    // The counter is unsigned, and the subtraction below would wrap to a huge number in the first
    // passes and evict everything.
    if (passCounter_ < kEvictAfterPasses) return;
    const std::uint64_t oldest = passCounter_ - kEvictAfterPasses;
    std::erase_if(runTables_, [oldest](const auto& entry) { return entry.second.lastPass < oldest; });
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.lastPass < oldest) {
            modulation_.erase(it->second.texture);
            for (const Mip& m : it->second.mips)
                modulation_.erase(m.texture);
            DestroyMips(it->second);
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Reads a render target, or the screen for id 0, into a new picture with its top row first. Gives
// nothing for an unknown target, an empty size or a failed read.
std::optional<RgbaImage> SdlRendererBackend::ReadPixels(std::uint64_t target) {
    if (!renderer_) return std::nullopt;
    // A recorded frame is not on the screen yet, so it is drawn before reading.
    if (target == 0) FinishRecordedFrame();
    FlushDirect();
    SDL_Texture* texture = nullptr;
    // With a band the surface holds only those rows, so the picture is that high and not as high
    // as the screen.
    int w = screenWidth_, h = bandRows_ > 0 ? bandRows_ : screenHeight_;
    if (target != 0) {
        auto it = targets_.find(target);
        if (it == targets_.end()) {
            core::Log::ErrorF("Render: no render target {} to read", target);
            return std::nullopt;
        }
        texture = it->second.texture;
        w = it->second.width;
        h = it->second.height;
    }
    if (w <= 0 || h <= 0) return std::nullopt;
    // Reading may happen in the middle of a pass, so the target in use is put back whether or not
    // the read succeeds.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, texture);
    RgbaImage image(w, h);
    const int rc =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), w * 4);
    SDL_SetRenderTarget(renderer_, previous);
    if (rc != 0) {
        core::Log::ErrorF("Render: cannot read the pixels back: {}", SDL_GetError());
        return std::nullopt;
    }
    return image;
}

// Replaces any target with the same id. The old one is released before the new one is made, so
// after a failed creation the id names no target.
bool SdlRendererBackend::CreateRenderTarget(std::uint64_t id, int width, int height) {
    if (!renderer_ || width <= 0 || height <= 0) return false;
    ReleaseRenderTarget(id);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        core::Log::ErrorF("Render: cannot make a {}x{} render target: {}", width, height, SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    targets_[id] = Target{texture, width, height};
    return true;
}

void SdlRendererBackend::ReleaseRenderTarget(std::uint64_t id) {
    auto it = targets_.find(id);
    if (it == targets_.end()) return;
    // Erased while the handle is still known, so a later texture at the same address does not
    // inherit this one's recorded tint.
    modulation_.erase(it->second.texture);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    targets_.erase(it);
}

// Must be called before the owner frees the texels, since the two flushes below still read them.
// An id never seen is harmless.
void SdlRendererBackend::ReleaseTexture(std::uint64_t id) {
    // Held copies point at its pixels and runs.
    FinishRecordedFrame();
    FlushDirect();
    runTables_.erase(id);
    auto it = textures_.find(id);
    // A picture that has been copied straight into memory alone was never uploaded, so having no
    // entry is normal.
    if (it == textures_.end()) return;
    modulation_.erase(it->second.texture);
    for (const Mip& m : it->second.mips)
        modulation_.erase(m.texture);
    DestroyMips(it->second);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

} // namespace engine
