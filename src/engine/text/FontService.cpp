/*
 * Measures and rasterises characters from two font files, regular and bold, and remembers the
 * results. Metrics answers from a cache in each face, filled at one fixed unhinted size. Raster
 * answers from a cache keyed by style, size and code; on a miss it resizes the face's raster font,
 * draws the glyph and copies it into the atlas. If either file fails to load, the metrics are zero
 * and Raster returns null.
 */
#include "engine/text/FontService.h"

#include <algorithm>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"

#ifndef PELLUM_FONT_DIR
#define PELLUM_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace engine {
namespace {

// Metrics come from the font at this size, unhinted, and are divided down to one em.
constexpr int kMetricsSize = 256;
const char* const kFileNames[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// The process context's service over the system's font folder.
struct SharedFonts {
    FontService service{PELLUM_FONT_DIR};
};

std::uint64_t BitmapKey(FontStyle style, char32_t code, int size) {
    // Raster clamps the size to 256, so it cannot run into the style bits: bold 'A' at 16 px gives
    // 0x0100001000000041.
    return (static_cast<std::uint64_t>(style) << 56) | (static_cast<std::uint64_t>(size) << 32) | code;
}

} // namespace

FontService& FontService::Instance() {
    return core::ProcessContext::Current().Get<SharedFonts>().service;
}

FontService::FontService(const std::filesystem::path& folder) : folder_(folder) {
    if (!library_.ok()) {
        core::Log::ErrorF("Font: {}; text will not be drawn", library_.error());
        return;
    }
    // Both faces are needed; when the regular one fails, the bold one is not tried and only one
    // error is logged.
    available_ = LoadFace(faces_[0], kFileNames[0]) && LoadFace(faces_[1], kFileNames[1]);
}

FontService::~FontService() = default;

bool FontService::LoadFace(Face& face, const std::string& fileName) {
    const auto path = folder_ / fileName;
    if (!Files::IsFile(path)) {
        core::Log::ErrorF("Font: {} is missing (install fonts-dejavu-core); text will not be drawn",
                          path.string());
        return false;
    }
    std::string error;
    face.metricsFont = FontFace::Open(library_, path, kMetricsSize, FontHinting::None, error);
    // Opened only after the first succeeds, so `error` keeps the reason of the first failure.
    if (face.metricsFont) face.rasterFont = FontFace::Open(library_, path, kMetricsSize, FontHinting::Light, error);
    if (!face.metricsFont || !face.rasterFont) {
        core::Log::ErrorF("Font: {} is no usable font: {}; text will not be drawn", path.string(), error);
        return false;
    }
    const float em = kMetricsSize;
    const FontFace& m = *face.metricsFont;
    face.ascent = m.ascent() / em;
    face.descent = -m.descent() / em;
    // The gap is what the line skip adds beyond ascent and descent: 238, -60 and 300 px leave 2 /
    // 256 of an em.
    face.lineGap = std::max(0.0f, m.lineSkip() / em - face.ascent - face.descent);
    return true;
}

float FontService::ascent(FontStyle style) const {
    return available_ ? faces_[static_cast<int>(style)].ascent : 0.0f;
}
float FontService::descent(FontStyle style) const {
    return available_ ? faces_[static_cast<int>(style)].descent : 0.0f;
}
float FontService::lineGap(FontStyle style) const {
    return available_ ? faces_[static_cast<int>(style)].lineGap : 0.0f;
}

char32_t FontService::Substitute(Face& face, char32_t code) {
    // Control characters pass through unchanged; Metrics then gives them no advance and Raster no
    // bitmap.
    if (code < 0x20 || face.metricsFont->Provides(code)) return code;
    if (face.metricsFont->Provides(0xFFFD)) return 0xFFFD;
    return U'?';
}

const GlyphMetrics& FontService::Metrics(FontStyle style, char32_t code) {
    static const GlyphMetrics kNone;
    if (!available_) return kNone;
    Face& face = faces_[static_cast<int>(style)];
    auto it = face.metrics.find(code);
    if (it != face.metrics.end()) return it->second;
    GlyphMetrics m;
    const char32_t shown = Substitute(face, code);
    if (shown >= 0x20) {
        if (const auto advance = face.metricsFont->Advance(shown)) {
            m.advance = *advance / static_cast<float>(kMetricsSize);
            m.provided = shown == code;
        }
    }
    // A failed lookup is cached as well. The map keeps its elements in place, so the returned
    // reference survives later insertions.
    return face.metrics.emplace(code, m).first->second;
}

FontFace* FontService::SizedFont(Face& face, int pixelSize) {
    std::string error;
    if (!face.rasterFont->SetPixelSize(pixelSize, error)) {
        core::Log::ErrorF("Font: cannot size the font to {} px: {}", pixelSize, error);
        return nullptr;
    }
    return face.rasterFont.get();
}

void FontService::Trim() {
    if (atlas_.pageCount() > kMaxPages) {
        core::Log::InfoF("Font: {} glyph pages in use; starting the glyph atlas afresh", atlas_.pageCount());
        atlas_.Clear();
        // The cached bitmaps name slots in the dropped pages, so they must go too; pointers handed
        // out by Raster end here.
        bitmaps_.clear();
    }
}

const GlyphBitmap* FontService::Raster(FontStyle style, char32_t code, int pixelSize) {
    if (!available_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxRasterSize);
    const std::uint64_t key = BitmapKey(style, code, pixelSize);
    auto it = bitmaps_.find(key);
    if (it != bitmaps_.end()) return &it->second;
    // The entry is made first and starts out empty, so spaces and glyphs that fail are remembered
    // and not tried again.
    GlyphBitmap& bitmap = bitmaps_[key];
    Face& face = faces_[static_cast<int>(style)];
    const char32_t shown = Substitute(face, code);
    const FontFace* font = shown >= 0x21 ? SizedFont(face, pixelSize) : nullptr;
    GlyphCoverage glyph;
    if (!font || !font->Rasterize(shown, glyph) || glyph.empty()) return &bitmap;
    const GlyphAtlas::Slot slot = atlas_.Allocate(glyph.width, glyph.height);
    // The atlas refuses a glyph that does not fit on one page with its padding.
    if (slot.page < 0) return &bitmap;
    atlas_.Write(slot, glyph.pixels.data(), glyph.width);
    bitmap.slot = slot;
    bitmap.left = glyph.left;
    bitmap.top = glyph.top;
    bitmap.empty = false;
    return &bitmap;
}

} // namespace engine
