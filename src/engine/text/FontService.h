#pragma once
// The one font of the game (DejaVu Sans, regular and bold, from Debian's fonts-dejavu-core), its
// metrics for layout and its glyphs rasterised on demand into the glyph atlas. Metrics are given for
// a font size of 1 (one em) and scale linearly, so a layout measures the same at any screen size;
// glyph bitmaps are made at the pixel size they are drawn at.
// When a font file is missing the service logs it once and reports itself unavailable: text then
// measures as empty and is not drawn, and the game keeps running.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/FontFace.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

enum class FontStyle { Regular = 0, Bold = 1 };

struct GlyphMetrics {
    float advance = 0; // per em
    bool provided = false;
};

struct GlyphBitmap {
    GlyphAtlas::Slot slot;
    // From the pen position on the baseline to the bitmap's left edge and top edge (up), in pixels.
    int left = 0;
    int top = 0;
    bool empty = true; // nothing to draw (a space)
};

class FontService {
public:
    // The process context's service over the system's font folder (created on first use).
    static FontService& Instance();

    explicit FontService(const std::filesystem::path& folder);
    ~FontService();
    FontService(const FontService&) = delete;
    FontService& operator=(const FontService&) = delete;

    bool available() const { return available_; }
    const std::filesystem::path& folder() const { return folder_; }

    // Per em. The ascent is above the baseline and the descent below it, both positive.
    float ascent(FontStyle style) const;
    float descent(FontStyle style) const;
    float lineGap(FontStyle style) const;
    // A glyph the font lacks measures (and draws) as U+FFFD, or '?'.
    const GlyphMetrics& Metrics(FontStyle style, char32_t code);

    // The glyph rasterised at `pixelSize` pixels per em; null when the font is unavailable.
    const GlyphBitmap* Raster(FontStyle style, char32_t code, int pixelSize);
    GlyphAtlas& atlas() { return atlas_; }

    // Between frames: when text at ever new sizes (a font size or scale being animated) has filled
    // more than kMaxPages pages, the atlas starts afresh; glyphs are rasterised again as drawn.
    void Trim();

    static constexpr int kMaxRasterSize = 256;
    static constexpr int kMaxPages = 32;

private:
    // Each face has a font for metrics and one that is resized to the size being rasterised, rather
    // than a font per size (each with its own tables).
    struct Face {
        std::unique_ptr<FontFace> metricsFont;
        std::unique_ptr<FontFace> rasterFont;
        float ascent = 0, descent = 0, lineGap = 0;
        std::unordered_map<char32_t, GlyphMetrics> metrics;
    };
    bool LoadFace(Face& face, const std::string& fileName);
    char32_t Substitute(Face& face, char32_t code);
    FontFace* SizedFont(Face& face, int pixelSize);

    FontLibrary library_; // before the faces, which go first
    std::filesystem::path folder_;
    bool available_ = false;
    Face faces_[2];
    std::unordered_map<std::uint64_t, GlyphBitmap> bitmaps_;
    GlyphAtlas atlas_;
};

} // namespace engine
