/*
 * Walks the placed glyphs twice and appends the resulting quads to `out`, leaving batches already
 * there in place. The first pass rasterises characters into the atlas and groups their quads by
 * page, setting inline sprites aside. Page textures are attached once that pass is over, and the
 * second pass then adds a separate batch for each sprite it can draw.
 */
#include "engine/text/TextMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Texture2D.h"

namespace engine {

Color TextMeshBuilder::CharColor(const RichText& text, std::size_t source, const Color& baseColor) {
    // A source index past the parsed characters falls back to the base colour. With a tag alpha of
    // 0.5 and a base alpha of 0.5 the result has alpha 0.25.
    if (source >= text.chars.size() || !text.chars[source].hasColor) return baseColor;
    const Color& c = text.chars[source].color;
    return {c.r, c.g, c.b, c.a * baseColor.a};
}

void TextMeshBuilder::Build(const RichText& text, const TextLayoutResult& layout, const Color& baseColor,
                            const std::vector<std::shared_ptr<Sprite>>& sprites, float pixelsPerUnit,
                            FontService& fonts, std::vector<MeshBatch>& out) {
    if (!fonts.available() || pixelsPerUnit <= 0) return;
    // One batch per atlas page, then one per sprite texture.
    std::vector<int> pageBatch;
    auto batchForPage = [&](int page) -> MeshBatch& {
        // -1 marks a page with no batch yet. Indices are kept rather than pointers because growing
        // `out` may move its elements; the returned reference is good only until `out` grows
        // again.
        if (page >= static_cast<int>(pageBatch.size())) pageBatch.resize(page + 1, -1);
        if (pageBatch[page] < 0) {
            pageBatch[page] = static_cast<int>(out.size());
            out.emplace_back();
            out.back().snapQuads = true;
        }
        return out[pageBatch[page]];
    };
    const float atlasSize = static_cast<float>(GlyphAtlas::kPageSize);
    std::vector<std::size_t> spriteGlyphs;
    for (std::size_t gi = 0; gi < layout.glyphs.size(); ++gi) {
        const PlacedGlyph& g = layout.glyphs[gi];
        if (g.spriteIndex >= 0) {
            spriteGlyphs.push_back(gi);
            continue;
        }
        // Spaces and control codes have no picture; their effect on the pen is already in the
        // layout.
        if (g.code <= U' ') continue;
        const float exact = g.size * pixelsPerUnit;
        if (exact < 1.0f) continue;
        const int pixelSize = std::min(FontService::kMaxRasterSize, static_cast<int>(std::lround(exact)));
        const GlyphBitmap* bm = fonts.Raster(g.style, g.code, pixelSize);
        if (!bm || bm->empty) continue;
        // Layout units per raster pixel: one target pixel, so glyphs are drawn texel for pixel (the
        // raster size is rounded, so a glyph may be a fraction of a pixel off its exact size).
        const float k = exact <= FontService::kMaxRasterSize ? 1.0f / pixelsPerUnit : g.size / pixelSize;
        // The bitmap's `top` is measured up from the pen, so its height is subtracted to reach the
        // lower edge.
        const Vector2 min{g.pen.x + bm->left * k, g.pen.y + (bm->top - bm->slot.height) * k};
        const Vector2 max{min.x + bm->slot.width * k, min.y + bm->slot.height * k};
        const Vector2 uvMin{bm->slot.x / atlasSize, bm->slot.y / atlasSize};
        const Vector2 uvMax{(bm->slot.x + bm->slot.width) / atlasSize,
                            (bm->slot.y + bm->slot.height) / atlasSize};
        batchForPage(bm->slot.page).AddQuad(min, max, uvMin, uvMax, CharColor(text, g.source, baseColor));
    }
    // The pages may have grown while rasterising: take their views now.
    for (std::size_t page = 0; page < pageBatch.size(); ++page)
        if (pageBatch[page] >= 0) out[pageBatch[page]].texture = fonts.atlas().View(static_cast<int>(page));

    for (std::size_t gi : spriteGlyphs) {
        const PlacedGlyph& g = layout.glyphs[gi];
        if (g.spriteIndex >= static_cast<int>(sprites.size())) continue;
        const auto& sprite = sprites[g.spriteIndex];
        if (!sprite || !sprite->texture()) continue;
        // The sprite stands on the font's descent line, not on the baseline.
        const float bottom = g.pen.y - fonts.descent(g.style) * g.size;
        const Vector4 uv = sprite->uv();
        MeshBatch batch;
        batch.texture = sprite->texture()->view();
        batch.source = sprite->texture().get();
        batch.AddQuad({g.pen.x, bottom}, {g.pen.x + g.advance, bottom + g.height}, {uv.x, uv.y}, {uv.z, uv.w},
                      Color(1, 1, 1, baseColor.a));
        out.push_back(std::move(batch));
    }
}

} // namespace engine
