/*
 * Gathers vertices and triangles into batches and replays them to a backend in the order they were
 * added. SetTexture and SetClip only change the current state; a batch is opened by the first
 * triangle that needs one. Submit leaves the list as it is, so Clear has to run before the next
 * pass is collected.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    texture_ = {};
    clip_.reset();
}

void DrawList::SetTexture(const TextureView* texture) {
    texture_ = texture ? *texture : TextureView{};
}

// Compares with the last batch only, since joining an older one would change the drawing order:
// textures A, B, A make three batches.
DrawList::Batch& DrawList::Current() {
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        const bool sameTexture = last.texture.id == texture_.id && last.texture.version == texture_.version &&
                                 last.texture.linear == texture_.linear;
        if (sameTexture && last.clip == clip_) return last;
    }
    Batch b;
    b.texture = texture_;
    b.clip = clip_;
    b.firstIndex = indices_.size();
    batches_.push_back(b);
    return batches_.back();
}

int DrawList::AddVertex(Vector2 position, Color32 color, Vector2 uv) {
    RenderVertex v;
    v.x = position.x;
    v.y = position.y;
    v.r = color.r;
    v.g = color.g;
    v.b = color.b;
    v.a = color.a;
    v.u = uv.x;
    v.v = uv.y;
    vertices_.push_back(v);
    return static_cast<int>(vertices_.size() - 1);
}

void DrawList::AddTriangle(int a, int b, int c) {
    // Must come before the indices are added, because a new batch takes the current end of
    // indices_ as its start.
    Batch& batch = Current();
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    batch.indexCount += 3;
}

void DrawList::Submit(IRenderBackend& backend) const {
    std::optional<PixelRect> clip;
    bool first = true;
    for (const Batch& b : batches_) {
        if (b.indexCount == 0) continue;
        // The first flag forces the opening SetClip even when the batch has no clip, as the
        // backend may still hold another one.
        if (first || b.clip != clip) {
            backend.SetClip(b.clip);
            clip = b.clip;
            first = false;
        }
        // Each batch gets its own run of vertices so that the backend sees only what it draws.
        int lo = indices_[b.firstIndex], hi = lo;
        // Indices 10, 11, 12, 10, 12, 13 give lo 10 and hi 13: four vertices are passed, with
        // local indices 0, 1, 2, 0, 2, 3.
        for (std::size_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
            lo = std::min(lo, indices_[i]);
            hi = std::max(hi, indices_[i]);
        }
        std::vector<int> local(indices_.begin() + static_cast<std::ptrdiff_t>(b.firstIndex),
                               indices_.begin() + static_cast<std::ptrdiff_t>(b.firstIndex + b.indexCount));
        for (int& i : local)
            i -= lo;
        backend.Draw(
            b.texture.id ? &b.texture : nullptr,
            std::span<const RenderVertex>(vertices_.data() + lo, static_cast<std::size_t>(hi - lo + 1)),
            local);
    }
    if (!first) backend.SetClip(std::nullopt);
}

} // namespace engine
