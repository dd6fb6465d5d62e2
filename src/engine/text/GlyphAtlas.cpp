#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/render/TextureIds.h"

namespace engine {

void GlyphAtlas::Release::operator()(Color32* pixels) const {
    std::free(pixels);
}

GlyphAtlas::Page& GlyphAtlas::AddPage() {
    auto page = std::make_unique<Page>();
    // Zeroed by calloc without touching it: a page this large comes straight from the system.
    page->pixels.reset(static_cast<Color32*>(std::calloc(static_cast<std::size_t>(kPageSize) * kPageSize,
                                                         sizeof(Color32))));
    if (!page->pixels) throw std::bad_alloc();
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
    Ready(*page, slot.y + h);
    return slot;
}

void GlyphAtlas::Ready(Page& page, int rows) {
    // Whole rows, so the padding column and row beside every slot are ready too.
    for (; page.readyRows < rows; ++page.readyRows)
        std::fill_n(&page.pixels[static_cast<std::size_t>(page.readyRows) * kPageSize], kPageSize,
                    Color32{255, 255, 255, 0});
}

void GlyphAtlas::Write(const Slot& slot, const std::uint8_t* coverage, int stride) {
    if (slot.page < 0) return;
    Page& page = *pages_[slot.page];
    for (int row = 0; row < slot.height; ++row) {
        // Top row of the bitmap goes to the slot's highest row.
        const int y = slot.y + slot.height - 1 - row;
        Color32* dst = &page.pixels[static_cast<std::size_t>(y) * kPageSize + slot.x];
        const std::uint8_t* src = coverage + static_cast<std::size_t>(row) * stride;
        for (int x = 0; x < slot.width; ++x)
            dst[x].a = src[x];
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
    v.pixels = page.pixels.get();
    v.version = page.version;
    v.linear = true;
    return v;
}

} // namespace engine
