#pragma once
// Turns laid-out text into textured quads: glyphs from the glyph atlas (rasterised at the pixel size
// they will cover) and inline sprites. Used by the UI text and by world-space text.
#include <memory>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/render/MeshBatch.h"
#include "engine/text/TextLayout.h"

namespace engine {

struct TextMeshBuilder {
    // `pixelsPerUnit`: target pixels per layout unit. A <color> tag sets the colour; its alpha is
    // multiplied by the base colour's. Sprites draw white, with the base colour's alpha.
    static void Build(const RichText& text, const TextLayoutResult& layout, const Color& baseColor,
                      const std::vector<std::shared_ptr<Sprite>>& sprites, float pixelsPerUnit,
                      FontService& fonts, std::vector<MeshBatch>& out);
    // The colour character `source` draws in.
    static Color CharColor(const RichText& text, std::size_t source, const Color& baseColor);
};

} // namespace engine
