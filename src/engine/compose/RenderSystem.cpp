/*
 * Draws cameras and overlay canvases into a render backend once per loop frame or on request.
 * DrawFrame orders the passes; DrawCamera and DrawCanvas walk what is visible, and Emit turns
 * meshes into pixel-space triangles in the shared `list_`, which Flush submits before the pass
 * ends. PixelMapper carries the transform down that path. Clip and group-alpha memos last for one
 * drawing and must be forgotten before the next, while meshes and grey copies live across frames,
 * stamped with the frame of their last use, until FinishFrame drops the stale ones.
 */
#include "engine/compose/RenderSystem.h"

#include <algorithm>
#include <span>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "core/log/Log.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/compose/RenderTexture.h"
#include "engine/loop/FrameLoop.h"
#include "engine/math/Affine2D.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelMeshSource.h"
#include "engine/render/PngCodec.h"
#include "engine/render/PngWriter.h"
#include "engine/render/TextureIds.h"
#include "engine/scene/GameObject.h"
#include "engine/sprites/Renderer.h"
#include "engine/text/FontService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Returns a reference to the slot itself, so the constructor and destructor can assign through it.
RenderSystem*& CurrentSystem() {
    static RenderSystem* current = nullptr;
    return current;
}

// Cached meshes and grey copies not used for this many frames are dropped.
constexpr std::uint64_t kCacheFrames = 600;
// Steps of the greyscale blend for textured graphics (vertex colours blend exactly).
constexpr int kGreySteps = 8;

float Luminance(float r, float g, float b) {
    return 0.299f * r + 0.587f * g + 0.114f * b;
}

// Always holds a value: rectangles that do not meet give a zero width or height, which callers
// test for. That is why DrawCamera can dereference the result directly.
std::optional<PixelRect> Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rounds the edges rather than the size, so rectangles sharing an edge still share it in pixels.
// From x 0.4 with width 10.2, the edges 0.4 and 10.6 become 0 and 11.
PixelRect ToPixels(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.xMin())), y0 = static_cast<int>(std::lround(r.yMin()));
    const int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

// Local (or world) positions to target pixels: an affine map for overlay canvases and orthographic
// cameras; for perspective cameras a map to camera space followed by the projection.
struct RenderSystem::PixelMapper {
    Affine2D m;
    bool perspective = false;
    float focal = 1, centreX = 0, centreY = 0, nearZ = 0.01f;

    // The local transform is applied first and this mapper's second; the projection values are
    // carried over unchanged.
    PixelMapper Then(const Affine2D& local) const {
        PixelMapper p = *this;
        p.m = m * local;
        return p;
    }
    Vector2 Map(const Vector3& v) const {
        if (!perspective) return m.MultiplyPoint(Vector2{v.x, v.y});
        const Vector3 c = m.MultiplyPoint(v);
        // Points at or behind the near plane are held at its depth, which avoids dividing by zero
        // or mirroring them through the centre.
        const float z = std::max(c.z, nearZ);
        return {centreX + focal * c.x / z, centreY + focal * c.y / z};
    }
    // The square root of the area scale, so stretching by 2 and 8 counts as 4. In perspective it
    // is measured at the depth of the local origin, so one figure serves the whole mesh.
    float PixelsPerUnit() const {
        float s = std::sqrt(std::fabs(m.determinant()));
        if (perspective) s *= focal / std::max(m.tz, nearZ);
        return s;
    }
    bool AxisAligned() const { return !perspective && std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f; }
    // Depth of a world point in front of the camera (0 for overlay).
    float Depth(const Vector3& world) const { return perspective ? m.MultiplyPoint(world).z : 0; }
};

RenderSystem::RenderSystem(FrameLoop& loop, std::unique_ptr<IRenderBackend> backend)
    : loop_(loop), backend_(std::move(backend)) {
    // A missing backend becomes the null one, so the hooks below can use `backend_` without
    // checking it.
    if (!backend_) backend_ = CreateRenderBackend(RenderBackendKind::Null);
    // Remembers the system this one replaces, so that the destructor can make it current again.
    previous_ = CurrentSystem();
    CurrentSystem() = this;
    pumpHook_ = loop_.AddHook(LoopStage::PreUpdate, kPumpOrder, [this] { backend_->PumpEvents(); });
    renderHook_ = loop_.AddHook(LoopStage::Render, kRenderOrder, [this] { OnRender(); });
}

RenderSystem::~RenderSystem() {
    // The hooks capture `this`, so they have to leave the loop before the object goes.
    loop_.RemoveHook(pumpHook_);
    loop_.RemoveHook(renderHook_);
    if (CurrentSystem() == this) CurrentSystem() = previous_;
}

RenderSystem& RenderSystem::Current() {
    if (!CurrentSystem()) throw std::logic_error("No render system is running");
    return *CurrentSystem();
}

bool RenderSystem::HasCurrent() {
    return CurrentSystem() != nullptr;
}

void RenderSystem::OnRender() {
    // Counts loop frames even when nothing is drawn, so cache ages are measured in loop frames,
    // not drawings.
    ++frame_;
    const bool present = backend_->presentsFrames();
    if (present || !pendingScreenshots_.empty()) {
        if (pendingScreenshots_.empty()) {
            RenderFrame(false);
        } else {
            // Drawn while written: a backend that draws in bands draws the frame once per band.
            const auto paths = std::move(pendingScreenshots_);
            // Emptied before drawing starts, so a screenshot requested while this frame is drawn
            // stays queued for the next one.
            pendingScreenshots_.clear();
            const auto saved = WriteScreen(paths);
            for (std::size_t i = 0; i < paths.size(); ++i)
                if (saved[i]) core::Log::InfoF("Render: screenshot written to {}", paths[i].string());
        }
        if (present) backend_->Present();
        // Glyphs are only rasterised while drawing.
        FontService::Instance().Trim();
    }
    FinishFrame();
}

void RenderSystem::FinishFrame() {
    // The counter is unsigned, so subtracting too early would wrap round. At frame 1000 the
    // entries last used before frame 400 go.
    if (frame_ < kCacheFrames) return;
    const std::uint64_t oldest = frame_ - kCacheFrames;
    std::erase_if(meshes_, [&](const auto& kv) { return kv.second.lastFrame < oldest; });
    std::erase_if(greys_, [&](const auto& kv) { return kv.second.lastFrame < oldest; });
}

bool RenderSystem::EnsureTarget(RenderTexture& texture) {
    if (backend_->HasRenderTarget(texture.targetId())) return true;
    if (!backend_->CreateRenderTarget(texture.targetId(), texture.width(), texture.height())) return false;
    // A new target is cleared to transparent at once, so that showing it before a camera has drawn
    // into it does not show undefined contents.
    backend_->BeginPass(texture.targetId(), Color::clear());
    backend_->EndPass();
    return true;
}

void RenderSystem::RenderFrame(bool present) {
    DrawFrame();
    ++stats_.framesDrawn;
    if (present) backend_->Present();
}

// The writers receive rows as they are read and save at the end. With a band of 256 rows and a
// height of 1080, the frame is drawn five times, the last time for the 56 rows from 1024.
std::vector<bool> RenderSystem::WriteScreen(const std::vector<std::filesystem::path>& paths) {
    const int width = backend_->width(), height = backend_->height();
    std::vector<std::unique_ptr<PngWriter>> writers;
    for (std::size_t i = 0; i < paths.size(); ++i)
        writers.push_back(std::make_unique<PngWriter>(width, height, paths[i]));
    auto take = [&](const RgbaView& rows) {
        for (auto& writer : writers)
            writer->WriteRows(rows);
    };
    bool read = true;
    const int band = backend_->screenBandRows();
    if (band <= 0 || band >= height) {
        DrawFrame();
        read = backend_->VisitPixels(0, take);
    } else {
        for (int top = 0; top < height && read; top += band) {
            // The band is set before drawing, and its rows are taken before the next band is
            // drawn.
            backend_->SetScreenBand(top, std::min(band, height - top));
            DrawFrame();
            read = backend_->VisitPixels(0, take);
        }
        // Resets the band, so that the next frame is not drawn with the last slice still set.
        backend_->SetScreenBand(0, 0);
    }
    // Counts one frame however many bands it took.
    ++stats_.framesDrawn;
    std::vector<bool> saved(paths.size(), false);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // One failed read stops the bands and fails the whole set of paths, without saving partly
        // filled images.
        if (!read)
            core::Log::ErrorF("Render: no pixels for the screenshot {}", paths[i].string());
        else
            saved[i] = writers[i]->Save();
    }
    return saved;
}

void RenderSystem::DrawFrame() {
    // Masks and group alphas may have changed since the last drawing, so the memos start empty.
    ForgetHierarchy();
    backend_->BeginFrame();
    const auto entries = DrawOrder::Canvases();
    // Cameras drawing into textures go first, so that what shows those textures sees this frame.
    // Overlay cameras draw into their base camera's target.
    std::vector<Camera*> toTextures, toScreen;
    // Set by a base camera and kept for the overlays after it, which relies on the render order
    // listing a base before its stack.
    bool baseHasTexture = false;
    for (Camera* camera : Camera::RenderOrder()) {
        if (camera->renderType() == CameraRenderType::Base)
            baseHasTexture = camera->targetTexture() != nullptr;
        (baseHasTexture ? toTextures : toScreen).push_back(camera);
    }
    // Reset per drawing, so after a banded screenshot these counts describe the last band alone.
    stats_.graphics = stats_.batches = stats_.vertices = 0;
    bool screenStarted = false;
    for (Camera* camera : toTextures)
        DrawCamera(*camera, entries, screenStarted);
    for (Camera* camera : toScreen)
        DrawCamera(*camera, entries, screenStarted);

    // The overlay pass keeps what the cameras drew; if none reached the screen, it clears to black
    // so that the previous frame does not show through.
    backend_->BeginPass(0, screenStarted ? std::nullopt : std::optional<Color>(Color::black()));
    list_.Clear();
    const PixelRect screen{0, 0, backend_->width(), backend_->height()};
    const PixelMapper overlay; // overlay world space is screen pixels
    for (const CanvasDrawEntry& entry : entries)
        if (!entry.camera) DrawCanvas(entry, overlay, screen, false);
    Flush();
    backend_->EndPass();
    backend_->EndFrame();
}

void RenderSystem::RenderCamera(Camera& camera) {
    // Layout is brought up to date first, because this can be called outside the Render stage.
    Canvas::ForceUpdateCanvases();
    ForgetHierarchy();
    // Claims the screen was already started, so a camera that does not clear draws over the
    // existing picture instead of getting a black background.
    bool screenStarted = true;
    DrawCamera(camera, DrawOrder::Canvases(), screenStarted);
}

std::optional<RgbaImage> RenderSystem::CaptureScreen() {
    if (!backend_->drawsPixels()) return std::nullopt;
    Canvas::ForceUpdateCanvases();
    RenderFrame(false);
    return backend_->ReadPixels(0);
}

std::string RenderSystem::Screenshot(const std::filesystem::path& path) {
    if (!backend_->drawsPixels()) return "the null renderer draws no pixels";
    Canvas::ForceUpdateCanvases();
    if (!WriteScreen({path})[0]) return "could not write " + path.string();
    core::Log::InfoF("Render: screenshot written to {}", path.string());
    return {};
}

void RenderSystem::RequestScreenshot(const std::filesystem::path& path) {
    pendingScreenshots_.push_back(path);
}

void RenderSystem::ForgetHierarchy() {
    clipMemo_.Clear();
    groupMemo_.clear();
}

// The counts are read after submitting and before clearing, and added up because a frame flushes
// once per pass.
void RenderSystem::Flush() {
    list_.Submit(*backend_);
    stats_.batches += list_.batchCount();
    stats_.vertices += list_.vertexCount();
    list_.Clear();
}

void RenderSystem::DrawCamera(Camera& camera, const std::vector<CanvasDrawEntry>& entries,
                              bool& screenStarted) {
    // The target: the camera's texture, or its base camera's for a stacked overlay.
    Camera* base = &camera;
    if (camera.renderType() == CameraRenderType::Overlay)
        for (Camera* c : Camera::allCameras())
            if (c->renderType() == CameraRenderType::Base)
                for (Camera* o : c->cameraStack())
                    if (o == &camera) base = c;
    RenderTexture* texture = base->targetTexture().get();
    std::uint64_t target = 0;
    int tw = backend_->width(), th = backend_->height();
    if (texture) {
        if (!EnsureTarget(*texture)) return;
        target = texture->targetId();
        tw = texture->width();
        th = texture->height();
    }
    const Rect r = camera.rect();
    // The camera's rectangle is in fractions of the target: x 0.5 and width 0.5 on 1920 pixels
    // give 960 to 1920. Parts outside the target are cut off.
    const PixelRect viewport =
        *Intersect(ToPixels(Rect(r.x * tw, r.y * th, r.width * tw, r.height * th)), PixelRect{0, 0, tw, th});
    // Leaves before `screenStarted` is set, so the next camera on the screen still gets the black
    // clear.
    if (viewport.width <= 0 || viewport.height <= 0) return;
    const bool full = viewport == PixelRect{0, 0, tw, th};

    // Overlay cameras never clear, as that would wipe out the base camera's picture under them.
    std::optional<Color> clear;
    if (camera.renderType() == CameraRenderType::Base &&
        (camera.clearFlags() == CameraClearFlags::SolidColor ||
         camera.clearFlags() == CameraClearFlags::Skybox))
        clear = camera.backgroundColor();
    // A pass clear covers the whole target, so a smaller viewport is filled with a quad below
    // instead.
    std::optional<Color> passClear = full ? clear : std::nullopt;
    // The first pass on the screen has to clear something: without a full clear of its own it
    // starts from black, and later passes keep what is there.
    if (target == 0 && !screenStarted && !passClear) passClear = Color::black();
    if (target == 0) screenStarted = true;
    backend_->BeginPass(target, passClear);
    list_.Clear();
    if (clear && !full) {
        // Only the viewport is cleared.
        const Color32 c = Color32::From(*clear);
        const int a = list_.AddVertex({float(viewport.x), float(viewport.y)}, c);
        const int b = list_.AddVertex({float(viewport.x), float(viewport.y + viewport.height)}, c);
        const int d =
            list_.AddVertex({float(viewport.x + viewport.width), float(viewport.y + viewport.height)}, c);
        const int e = list_.AddVertex({float(viewport.x + viewport.width), float(viewport.y)}, c);
        list_.AddQuad(a, b, d, e);
    }

    // World space to the viewport's pixels.
    PixelMapper world;
    const float aspect = static_cast<float>(viewport.width) / viewport.height;
    const Affine2D toCamera = camera.worldToCameraMatrix();
    const float cx = viewport.x + viewport.width / 2.0f, cy = viewport.y + viewport.height / 2.0f;
    if (camera.orthographic()) {
        // The orthographic size is half the visible height: size 5 in a viewport 1000 pixels high
        // gives 1000 / 10 = 100 pixels per unit. The tiny minimum avoids dividing by zero.
        const float h = 2 * std::max(1e-6f, camera.orthographicSize()), w = h * aspect;
        Affine2D toPixels;
        toPixels.a = viewport.width / w;
        toPixels.d = viewport.height / h;
        toPixels.tx = cx;
        toPixels.ty = cy;
        world.m = toPixels * toCamera;
    } else {
        // Dividing by 360 rather than 180 gives half the vertical angle in radians. At 90 degrees
        // and 1000 pixels the focal length is 500, so a point 1 unit off the axis at depth 2 lands
        // 250 pixels from the centre.
        const float t = std::tan(camera.fieldOfView() * std::numbers::pi_v<float> / 360.0f);
        world.m = toCamera;
        world.perspective = true;
        world.focal = viewport.height / 2.0f / std::max(1e-6f, t);
        world.centreX = cx;
        world.centreY = cy;
        world.nearZ = std::max(1e-4f, camera.nearClipPlane());
    }
    auto depth = [&](const Vector3& p) { return toCamera.MultiplyPoint(p).z; };
    auto inRange = [&](float z) {
        return z >= camera.nearClipPlane() - 1e-4f && z <= camera.farClipPlane() + 1e-4f;
    };

    struct Item {
        int layer, order;
        float distance;
        std::size_t sequence;
        const CanvasDrawEntry* canvas;
        Renderer* renderer;
    };
    std::vector<Item> items;
    std::size_t sequence = 0;
    // Canvases enter the list without the layer and clip-plane tests that renderers pass below.
    for (const CanvasDrawEntry& entry : entries) {
        if (entry.camera != &camera) continue;
        const float z = depth(entry.canvas->rectTransform().position());
        items.push_back({entry.sortingLayerValue, entry.sortingOrder, z, sequence++, &entry, nullptr});
    }
    for (Renderer* renderer : Renderer::allRenderers()) {
        if (!renderer->isActiveAndEnabled() || camera.Culls(renderer->gameObject().layer())) continue;
        const float z = depth(renderer->transform().position());
        if (!inRange(z)) continue;
        items.push_back(
            {renderer->sortingLayerValue(), renderer->sortingOrder(), z, sequence++, nullptr, renderer});
    }
    // Things are painted over one another without a depth test here, so farther items come first
    // within a layer and order. On a full tie the sequence decides, which puts canvases before
    // renderers because they were numbered first.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    });

    const std::optional<PixelRect> viewClip = full ? std::nullopt : std::optional<PixelRect>(viewport);
    for (const Item& item : items) {
        if (item.canvas) {
            DrawCanvas(*item.canvas, world, viewport, !full);
            continue;
        }
        Renderer& renderer = *item.renderer;
        const PixelMapper local = world.Then(renderer.transform().localToWorldMatrix());
        // `scratch_` is shared to reuse its memory, so its batches must be emitted before the next
        // mesh is built.
        scratch_.clear();
        renderer.BuildMesh(local.PixelsPerUnit(), scratch_);
        const float grey =
            renderer.material() ? renderer.material()->GetFloat(Material::kGreyscaleBlend) : 0.0f;
        for (const MeshBatch& batch : scratch_)
            Emit(batch, local, 1.0f, std::clamp(grey, 0.0f, 1.0f), viewClip);
        ++stats_.graphics;
    }
    // The list must be submitted while the pass is still open, as the next camera clears it.
    Flush();
    backend_->EndPass();
}

void RenderSystem::DrawCanvas(const CanvasDrawEntry& entry, const PixelMapper& world,
                              const PixelRect& viewport, bool clipToViewport) {
    for (Graphic* graphic : entry.graphics)
        if (graphic) DrawGraphic(*graphic, world, viewport, clipToViewport);
}

const UIMesh& RenderSystem::CachedMesh(Graphic& graphic) {
    // A new entry has `lastFrame` 0, which forces the first build even if the version and
    // rectangle happen to match the defaults.
    CachedGraphicMesh& cached = meshes_[graphic.GetInstanceID()];
    const Rect rect = graphic.rectTransform().rect();
    if (cached.version != graphic.version() || cached.rectX != rect.x || cached.rectY != rect.y ||
        cached.rectW != rect.width || cached.rectH != rect.height || cached.lastFrame == 0) {
        cached.mesh.Clear();
        graphic.PopulateMesh(cached.mesh);
        graphic.ClearDirty();
        // Read after populating, so a version change made during the build does not cause another
        // one next time.
        cached.version = graphic.version();
        cached.rectX = rect.x;
        cached.rectY = rect.y;
        cached.rectW = rect.width;
        cached.rectH = rect.height;
    }
    // Stored one ahead, so that it is nonzero even at frame 0 and cannot be taken for a new entry.
    cached.lastFrame = frame_ + 1;
    return cached.mesh;
}

// The cheap rejections come first: invisible, fully faded or clipped away. Such graphics build no
// mesh and are left out of the statistics.
void RenderSystem::DrawGraphic(Graphic& graphic, const PixelMapper& world, const PixelRect& viewport,
                               bool clipToViewport) {
    if (!graphic.drawsVisibly()) return;
    GameObject& object = graphic.gameObject();
    const float alpha = EffectiveCanvasGroupState(object, groupMemo_).alpha;
    if (alpha <= 0.0f) return;
    std::optional<PixelRect> clip;
    if (clipToViewport) clip = viewport;
    if (auto maskRect = EffectiveClipRect(object, clipMemo_)) {
        // A mask's clip is cut to the viewport even when `clipToViewport` is false, so it never
        // reaches outside the drawing area.
        clip = Intersect(ToPixels(*maskRect), viewport);
        if (clip->width <= 0 || clip->height <= 0) return;
    }
    const PixelMapper local = world.Then(graphic.rectTransform().localToWorldMatrix());
    const float grey = std::clamp(graphic.GetMaterialFloat(Material::kGreyscaleBlend), 0.0f, 1.0f);
    ++stats_.graphics;
    // These meshes depend on the pixel scale, which can change without the graphic's version
    // changing, so they are rebuilt for each drawing instead of cached.
    if (auto* sized = dynamic_cast<PixelMeshSource*>(&graphic)) {
        scratch_.clear();
        sized->BuildPixelMesh(local.PixelsPerUnit(), scratch_);
        for (const MeshBatch& batch : scratch_)
            Emit(batch, local, alpha, grey, clip);
        return;
    }
    const UIMesh& mesh = CachedMesh(graphic);
    if (mesh.indices.empty()) return;
    TextureView view;
    const std::shared_ptr<Texture2D> texture = graphic.mainTexture();
    if (texture) view = texture->view();
    Emit(mesh.vertices, mesh.indices, view, texture.get(), false, local, alpha, grey, clip);
}

// Chooses the texture to draw with: an empty view means plain colour, while no value means the
// mesh must be skipped because its render target could not be made. Render textures are returned
// before the grey step, so for them the blend affects vertex colours alone.
std::optional<TextureView> RenderSystem::Resolve(const TextureView& texture, const Texture2D* source,
                                                 float grey) {
    if (texture.id == 0) return TextureView{};
    if (source) {
        if (RenderTexture* rt = RenderTexture::FromTextureId(source->id())) {
            if (!EnsureTarget(*rt)) return std::nullopt;
            TextureView v;
            v.id = rt->targetId();
            v.width = rt->width();
            v.height = rt->height();
            v.renderTarget = true;
            v.linear = rt->filterMode() == FilterMode::Bilinear;
            return v;
        }
    }
    // The blend is rounded to a step to limit the number of copies: 0.3 becomes step 2, a blend of
    // 0.25, and values under 1/16 use the original texture.
    const int step = static_cast<int>(std::lround(grey * kGreySteps));
    if (!source || step <= 0 || !texture.hasTexels()) return texture;
    // Steps run from 1 to 8, so 16 keys per source never collide: source 5 at step 3 has key 83.
    GreyCopy& copy = greys_[source->id() * 16 + static_cast<std::uint64_t>(step)];
    copy.lastFrame = frame_ + 1;
    if (copy.view.id == 0 || copy.sourceVersion != source->version()) {
        // Read through the view, so that a texture kept as alpha stays so (its texels are expanded here).
        const std::size_t count = static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height);
        std::vector<Color32> expanded;
        std::span<const Color32> pixels;
        if (texture.pixels) {
            pixels = std::span<const Color32>(texture.pixels, count);
        } else {
            expanded.resize(count);
            for (int y = 0; y < texture.height; ++y)
                texture.ReadRow(y, expanded.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width));
            pixels = expanded;
        }
        // When red, green and blue match in every pixel, greying changes nothing, so the entry
        // just records that and the original is used.
        copy.neutral = std::all_of(pixels.begin(), pixels.end(),
                                   [](const Color32& p) { return p.r == p.g && p.g == p.b; });
        copy.pixels.clear();
        if (!copy.neutral) {
            const float t = static_cast<float>(step) / kGreySteps;
            copy.pixels.reserve(pixels.size());
            for (const Color32& p : pixels) {
                // Pure red has luminance 76.2, so at step 4 its red goes from 255 to 166 and its
                // green from 0 to 38. Alpha is kept.
                const float l = Luminance(p.r, p.g, p.b);
                auto mix = [&](std::uint8_t c) {
                    return static_cast<std::uint8_t>(std::lround(c + (l - c) * t));
                };
                copy.pixels.push_back({mix(p.r), mix(p.g), mix(p.b), p.a});
            }
        }
        // The id is taken once and kept when the source changes; the new version tells the
        // refreshed pixels from the old.
        if (copy.view.id == 0) copy.view.id = TextureIds::Next(TextureIds::Range::Greyscale);
        copy.view.width = source->width();
        copy.view.height = source->height();
        // Points into this entry's own vector. The map does not move its entries as it grows, so
        // the pointer holds until the copy is refilled or dropped.
        copy.view.pixels = copy.pixels.data();
        copy.view.version = source->version();
        copy.view.linear = texture.linear;
        copy.sourceVersion = source->version();
    }
    return copy.neutral ? texture : copy.view;
}

void RenderSystem::Emit(const MeshBatch& batch, const PixelMapper& local, float alpha, float grey,
                        const std::optional<PixelRect>& clip) {
    Emit(batch.vertices, batch.indices, batch.texture, batch.source, batch.snapQuads, local, alpha, grey,
         clip);
}

void RenderSystem::Emit(const std::vector<UIVertex>& vertices, const std::vector<int>& indices,
                        const TextureView& texture, const Texture2D* source, bool snapQuads,
                        const PixelMapper& local, float alpha, float grey,
                        const std::optional<PixelRect>& clip) {
    if (indices.empty()) return;
    auto view = Resolve(texture, source, grey);
    if (!view) return;
    list_.SetTexture(view->id ? &*view : nullptr);
    list_.SetClip(clip);
    // The mesh's indices count from its own first vertex, so they are shifted by what the list
    // already holds.
    const int base = static_cast<int>(list_.vertexCount());
    // Rotated or perspective quads are not snapped, as moving them to whole pixels would not line
    // up their edges.
    const bool snap = snapQuads && local.AxisAligned();
    const std::size_t n = vertices.size();
    Vector2 offset;
    for (std::size_t i = 0; i < n; ++i) {
        const UIVertex& v = vertices[i];
        Vector2 p = local.Map(v.position);
        if (snap) {
            // Vertices come in fours per quad. The first corner sets the shift for the other
            // three, so a corner at 10.3 moves the quad by -0.3 and its size stays the same.
            if (i % 4 == 0) offset = Vector2{std::round(p.x) - p.x, std::round(p.y) - p.y};
            p += offset;
        }
        Color c = v.color;
        c.a *= alpha;
        if (grey > 0) {
            const float l = Luminance(c.r, c.g, c.b);
            c.r += (l - c.r) * grey;
            c.g += (l - c.g) * grey;
            c.b += (l - c.b) * grey;
        }
        list_.AddVertex(p, Color32::From(c), v.uv);
    }
    // An incomplete group of indices at the end is left out.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle with an index outside this mesh is dropped; once shifted by `base` it could
        // pick up vertices of another mesh in the list.
        if (a < 0 || b < 0 || c < 0 || static_cast<std::size_t>(std::max({a, b, c})) >= n) continue;
        list_.AddTriangle(base + a, base + b, base + c);
    }
}

} // namespace engine
