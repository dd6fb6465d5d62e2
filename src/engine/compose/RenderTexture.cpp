/*
 * Ties engine textures to the backend's render targets and moves pixels between the two. Each
 * render texture has two ids: the texture id, under which it is registered for lookup, and a
 * target id that the backend draws to and reads from. Drawing does not reach the texture's own
 * pixels until ReadBack copies them, so that call comes before EncodeToPNG when the drawn picture
 * is wanted. The registry, the pool of spares and the active texture are function-level statics
 * shared by the whole process.
 */
#include "engine/compose/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "core/log/Log.h"
#include "engine/compose/RenderSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureIds.h"

namespace engine {
namespace {

// Holds plain pointers that own nothing; the constructor adds an entry and the destructor erases
// it, so a lookup doesn't return a destroyed texture.
std::unordered_map<std::uint64_t, RenderTexture*>& Registry() {
    static std::unordered_map<std::uint64_t, RenderTexture*> registry;
    return registry;
}
std::vector<std::shared_ptr<RenderTexture>>& Pool() {
    static std::vector<std::shared_ptr<RenderTexture>> pool;
    return pool;
}
std::shared_ptr<RenderTexture>& Active() {
    static std::shared_ptr<RenderTexture> active;
    return active;
}

// The picture to read from: the active render texture, or the screen.
std::optional<RgbaImage> ReadSource() {
    if (!RenderSystem::HasCurrent()) return std::nullopt;
    RenderSystem& system = RenderSystem::Current();
    if (!system.backend().drawsPixels()) return std::nullopt;
    if (const auto& active = Active()) {
        if (!system.EnsureTarget(*active)) return std::nullopt;
        return system.backend().ReadPixels(active->targetId());
    }
    // Target 0 stands for the screen.
    return system.backend().ReadPixels(0);
}

} // namespace

RenderTexture::RenderTexture(int width, int height, int depth)
    : Texture2D(width, height), targetId_(TextureIds::Next(TextureIds::Range::RenderTarget)), depth_(depth) {
    Registry()[id()] = this;
}

RenderTexture::~RenderTexture() {
    Registry().erase(id());
    if (RenderSystem::HasCurrent()) RenderSystem::Current().backend().ReleaseRenderTarget(targetId_);
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depth) {
    return std::make_shared<RenderTexture>(width, height, depth);
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth,
                                                           int antiAliasing) {
    auto& pool = Pool();
    for (auto it = pool.begin(); it != pool.end(); ++it) {
        // Anti-aliasing is not part of the match, as it is only a stored number that is
        // overwritten on reuse.
        if ((*it)->width() == width && (*it)->height() == height && (*it)->depth() == depth) {
            // Copied before the erase, which drops the pool's own reference and invalidates the
            // iterator.
            auto texture = *it;
            pool.erase(it);
            texture->setAntiAliasing(antiAliasing);
            return texture;
        }
    }
    auto texture = Create(width, height, depth);
    texture->setAntiAliasing(antiAliasing);
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    auto& pool = Pool();
    // A texture released twice is pooled once; otherwise two later GetTemporary calls could hand
    // the same one to two callers. The oldest spare sits at the front and is dropped when a ninth
    // arrives.
    if (std::find(pool.begin(), pool.end(), texture) == pool.end()) pool.push_back(texture);
    // A handful of spares is plenty.
    if (pool.size() > 8) pool.erase(pool.begin());
}

const std::shared_ptr<RenderTexture>& RenderTexture::active() {
    return Active();
}

void RenderTexture::setActive(std::shared_ptr<RenderTexture> texture) {
    Active() = std::move(texture);
}

RenderTexture* RenderTexture::FromTextureId(std::uint64_t id) {
    auto& r = Registry();
    auto it = r.find(id);
    return it == r.end() ? nullptr : it->second;
}

bool RenderTexture::ReadBack() {
    if (!RenderSystem::HasCurrent()) return false;
    RenderSystem& system = RenderSystem::Current();
    if (!system.backend().drawsPixels() || !system.EnsureTarget(*this)) return false;
    auto image = system.backend().ReadPixels(targetId_);
    // The loop below indexes the image by the texture's size, so both must agree.
    if (!image || image->width != width() || image->height != height()) return false;
    // Image rows run from the top and texture rows from the bottom: with height 4, image row 0
    // fills texture row 3.
    std::vector<Color32> pixels(static_cast<std::size_t>(width()) * height());
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            pixels[static_cast<std::size_t>(height() - 1 - y) * width() + x] = image->At(x, y);
    SetPixels32(pixels);
    Apply();
    return true;
}

bool ReadPixels(Texture2D& destination, Rect source, int destX, int destY) {
    auto image = ReadSource();
    if (!image) {
        core::Log::Error("Render: ReadPixels has nothing to read (no pixels are drawn)");
        return false;
    }
    const int sx = static_cast<int>(std::lround(source.x)), sy = static_cast<int>(std::lround(source.y));
    const int w = static_cast<int>(std::lround(source.width)),
              h = static_cast<int>(std::lround(source.height));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int px = sx + x, py = sy + y; // y up from the bottom row
            // Pixels outside the picture are skipped, leaving the destination's own there.
            if (px < 0 || py < 0 || px >= image->width || py >= image->height) continue;
            // Source row 0 is the bottom one: in a picture 100 high it is read from image row 99.
            destination.SetPixel32(destX + x, destY + y, image->At(px, image->height - 1 - py));
        }
    destination.Apply();
    return true;
}

void SetCameraTarget(Camera& camera, std::shared_ptr<RenderTexture> texture) {
    // The size is taken before the pointer is moved away; a null texture gives 0 by 0.
    const int w = texture ? texture->width() : 0, h = texture ? texture->height() : 0;
    camera.setTargetTexture(std::move(texture), w, h);
}

std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture) {
    RgbaImage image(texture.width(), texture.height());
    const auto& pixels = texture.pixels32();
    // The reverse of the flip in ReadBack: texture row 0 becomes the last image row.
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            image.Set(x, texture.height() - 1 - y, pixels[static_cast<std::size_t>(y) * texture.width() + x]);
    return PngCodec::Encode(image);
}

} // namespace engine
