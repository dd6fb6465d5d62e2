/*
 * Draws a batch of queued copies while sparing pixels that a later opaque copy will paint again.
 * Draw first collects the opaque rectangle of each copy that has one, then does the clear, then
 * the copies in queue order, handing each a cover built from the opaque rectangles after it. The
 * cover and the rectangle lists are members reused from copy to copy, so a cover holds only until
 * the next Build.
 */
#include "engine/render/CopyQueue.h"

#include <algorithm>

namespace engine::softblit {
namespace {

constexpr std::size_t kMaxRowEntries = 4096;

bool Overlap(const Rect& a, int x0, int y0, int x1, int y1) {
    return a.x < x1 && a.x + a.w > x0 && a.y < y1 && a.y + a.h > y0;
}

} // namespace

std::size_t CopyQueue::RowsHash::operator()(const RowsKey& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.texture * 1000003u + k.version);
    for (int v : {k.x, k.y, k.w, k.h})
        h = h * 31 + static_cast<std::size_t>(v);
    return h;
}

void CopyQueue::Draw(const Target& target) {
    opaque_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        // Only a copy with known runs and a full-alpha tint can hide what lies below it.
        if (!it.runs || it.tint.a != 255) continue;
        // Each new version of a picture adds a key and none is removed singly, so the whole cache
        // is dropped once it passes the limit.
        if (rows_.size() > kMaxRowEntries) rows_.clear();
        auto [found, added] = rows_.try_emplace(RowsKey{it.texture, it.version, it.src.x, it.src.y, it.src.w, it.src.h});
        if (added) found->second = FindOpaqueRows(it.source, it.src, *it.runs);
        const Rect r = OpaqueRect(target, it.src, it.dst, it.tint, it.clip, found->second);
        if (r.w > 0 && r.h > 0) opaque_.push_back({i, r});
    }
    if (clear_) {
        above_.clear();
        for (const Opaque& o : opaque_)
            above_.push_back(o.rect);
        const Rect area = clearArea_.value_or(Rect{0, 0, target.width, target.height});
        cover_.Build(above_, area.x, area.y, area.x + area.w, area.y + area.h);
        Fill(target, area, *clear_, above_.empty() ? nullptr : &cover_);
    }
    std::size_t next = 0; // the first opaque copy after the current one
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        // opaque_ is in queue order, so next only moves forward, and a copy is never covered by
        // itself or by an earlier one.
        while (next < opaque_.size() && opaque_[next].item <= i)
            ++next;
        const int x0 = std::max({it.dst.x, it.clip.x, 0}), y0 = std::max({it.dst.y, it.clip.y, 0});
        const int x1 = std::min({it.dst.x + it.dst.w, it.clip.x + it.clip.w, target.width});
        const int y1 = std::min({it.dst.y + it.dst.h, it.clip.y + it.clip.h, target.height});
        if (x1 <= x0 || y1 <= y0) continue;
        above_.clear();
        for (std::size_t k = next; k < opaque_.size(); ++k)
            if (Overlap(opaque_[k].rect, x0, y0, x1, y1)) above_.push_back(opaque_[k].rect);
        Cover* cover = nullptr;
        if (!above_.empty()) {
            cover_.Build(above_, x0, y0, x1, y1);
            cover = &cover_;
        }
        Copy(target, it.source, it.src, it.dst, it.tint, it.clip, it.runs, cover);
    }
    Discard();
}

// Leaves rows_ alone, so opaque rows already found serve later batches.
void CopyQueue::Discard() {
    clear_.reset();
    clearArea_.reset();
    items_.clear();
}

} // namespace engine::softblit
