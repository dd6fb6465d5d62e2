#pragma once
// Pages of rasterised glyphs (white, coverage in alpha: a byte a texel) that the renderer draws text
// from. Rows are kept bottom first, like every engine texture; pages are added as they fill.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class GlyphAtlas {
public:
    // A screen's worth of text fits a page or two; a larger page is memory held for nothing.
    static constexpr int kPageSize = 512;

    struct Slot {
        int page = -1;
        int x = 0, y = 0, width = 0, height = 0; // pixels, y up
    };

    // Reserves room for a bitmap (with a pixel of padding); a bitmap larger than a page fails.
    Slot Allocate(int width, int height);
    // Writes coverage rows (top row first, `width` bytes each) into a slot.
    void Write(const Slot& slot, const std::uint8_t* coverageTopFirst, int stride);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Drops every page (new pages get new ids, so nothing stale is drawn from them).
    void Clear() { pages_.clear(); }
    // The page as something the backend can draw from.
    TextureView View(int page) const;

private:
    struct Release {
        void operator()(std::uint8_t* alpha) const;
    };
    // The page's memory comes zeroed (clear) from the system and only its rows in use are written, so
    // a page holding a screen's few glyphs is resident for those rows alone.
    struct Page {
        std::unique_ptr<std::uint8_t[], Release> alpha;
        std::uint64_t id = 0;
        std::uint64_t version = 1;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    Page& AddPage();
    std::vector<std::unique_ptr<Page>> pages_;
};

} // namespace engine
