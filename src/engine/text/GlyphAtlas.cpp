#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <new>

#include <sys/mman.h>

#include "engine/render/TextureIds.h"

namespace engine {

namespace {
constexpr std::size_t kPageBytes = static_cast<std::size_t>(GlyphAtlas::kPageSize) * GlyphAtlas::kPageSize;
} // namespace

void GlyphAtlas::Release::operator()(std::uint8_t* alpha) const {
    ::munmap(alpha, kPageBytes);
}

GlyphAtlas::Page& GlyphAtlas::AddPage() {
    auto page = std::make_unique<Page>();
    // Straight from the system, zeroed without touching it (malloc could hand back used memory and
    // clear all of it).
    void* memory = ::mmap(nullptr, kPageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    page->alpha.reset(static_cast<std::uint8_t*>(memory));
    page->id = TextureIds::Next(TextureIds::Range::GlyphPage);
    pages_.push_back(std::move(page));
    return *pages_.back();
}

GlyphAtlas::Slot GlyphAtlas::Allocate(int width, int height) {
    const int w = width + 1, h = height + 1;
    if (width <= 0 || height <= 0 || w > kPageSize || h > kPageSize) return {};
    if (pages_.empty()) AddPage();
    Page* page = pages_.back().get();
    // Shelves fill upwards; a new shelf starts when the row is full, a new page when the page is.
    if (page->cursorX + w > kPageSize) {
        page->shelfY += page->shelfHeight;
        page->shelfHeight = 0;
        page->cursorX = 0;
    }
    if (page->shelfY + h > kPageSize) page = &AddPage();
    Slot slot;
    slot.page = static_cast<int>(pages_.size()) - 1;
    slot.x = page->cursorX;
    slot.y = page->shelfY;
    slot.width = width;
    slot.height = height;
    page->cursorX += w;
    if (h > page->shelfHeight) page->shelfHeight = h;
    return slot;
}

void GlyphAtlas::Write(const Slot& slot, const std::uint8_t* coverage, int stride) {
    if (slot.page < 0) return;
    Page& page = *pages_[slot.page];
    for (int row = 0; row < slot.height; ++row) {
        // Top row of the bitmap goes to the slot's highest row.
        const int y = slot.y + slot.height - 1 - row;
        std::copy_n(coverage + static_cast<std::size_t>(row) * stride, slot.width,
                    &page.alpha[static_cast<std::size_t>(y) * kPageSize + slot.x]);
    }
    ++page.version;
}

TextureView GlyphAtlas::View(int index) const {
    TextureView v;
    if (index < 0 || index >= pageCount()) return v;
    const Page& page = *pages_[index];
    v.id = page.id;
    v.width = kPageSize;
    v.height = kPageSize;
    v.alpha = page.alpha.get();
    v.colour = Color32{255, 255, 255, 255};
    v.version = page.version;
    v.linear = true;
    return v;
}

} // namespace engine
