#include "engine/text/FontService.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"

#ifndef PELLUM_FONT_DIR
#define PELLUM_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace engine {
namespace {

// Metrics come from the font opened at this size, unhinted, and are divided down to one em.
constexpr int kMetricsSize = 256;
const char* const kFileNames[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// The process context's service over the system's font folder.
struct SharedFonts {
    FontService service{PELLUM_FONT_DIR};
};

std::uint64_t BitmapKey(FontStyle style, char32_t code, int size) {
    return (static_cast<std::uint64_t>(style) << 56) | (static_cast<std::uint64_t>(size) << 32) | code;
}

} // namespace

FontService& FontService::Instance() {
    return core::ProcessContext::Current().Get<SharedFonts>().service;
}

FontService::FontService(const std::filesystem::path& folder) : folder_(folder) {
    if (TTF_Init() != 0) {
        core::Log::ErrorF("Font: cannot start the font library: {}; text will not be drawn", TTF_GetError());
        return;
    }
    available_ = LoadFace(faces_[0], kFileNames[0]) && LoadFace(faces_[1], kFileNames[1]);
}

FontService::~FontService() {
    for (Face& face : faces_) {
        if (face.rasterFont) TTF_CloseFont(face.rasterFont);
        if (face.metricsFont) TTF_CloseFont(face.metricsFont);
    }
    TTF_Quit();
}

bool FontService::LoadFace(Face& face, const std::string& fileName) {
    const auto path = folder_ / fileName;
    if (!Files::IsFile(path)) {
        core::Log::ErrorF("Font: {} is missing (install fonts-dejavu-core); text will not be drawn",
                          path.string());
        return false;
    }
    face.metricsFont = TTF_OpenFont(path.c_str(), kMetricsSize);
    if (face.metricsFont) face.rasterFont = TTF_OpenFont(path.c_str(), kMetricsSize);
    if (!face.metricsFont || !face.rasterFont) {
        core::Log::ErrorF("Font: {} is no usable font: {}; text will not be drawn", path.string(),
                          TTF_GetError());
        return false;
    }
    TTF_SetFontHinting(face.metricsFont, TTF_HINTING_NONE);
    TTF_SetFontKerning(face.metricsFont, 0);
    TTF_SetFontHinting(face.rasterFont, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(face.rasterFont, 0);
    const float em = kMetricsSize;
    face.ascent = TTF_FontAscent(face.metricsFont) / em;
    face.descent = -TTF_FontDescent(face.metricsFont) / em;
    face.lineGap = std::max(0.0f, TTF_FontLineSkip(face.metricsFont) / em - face.ascent - face.descent);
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
    if (code < 0x20 || TTF_GlyphIsProvided32(face.metricsFont, code)) return code;
    if (TTF_GlyphIsProvided32(face.metricsFont, 0xFFFD)) return 0xFFFD;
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
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (shown >= 0x20 &&
        TTF_GlyphMetrics32(face.metricsFont, shown, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        m.advance = advance / static_cast<float>(kMetricsSize);
        m.provided = shown == code;
    }
    return face.metrics.emplace(code, m).first->second;
}

_TTF_Font* FontService::SizedFont(Face& face, int pixelSize) {
    if (face.rasterSize == pixelSize) return face.rasterFont;
    if (TTF_SetFontSize(face.rasterFont, pixelSize) != 0) {
        core::Log::ErrorF("Font: cannot size the font to {} px: {}", pixelSize, TTF_GetError());
        face.rasterSize = 0;
        return nullptr;
    }
    face.rasterSize = pixelSize;
    return face.rasterFont;
}

void FontService::Trim() {
    if (atlas_.pageCount() > kMaxPages) {
        core::Log::InfoF("Font: {} glyph pages in use; starting the glyph atlas afresh", atlas_.pageCount());
        atlas_.Clear();
        bitmaps_.clear();
    }
}

const GlyphBitmap* FontService::Raster(FontStyle style, char32_t code, int pixelSize) {
    if (!available_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxRasterSize);
    const std::uint64_t key = BitmapKey(style, code, pixelSize);
    auto it = bitmaps_.find(key);
    if (it != bitmaps_.end()) return &it->second;
    GlyphBitmap& bitmap = bitmaps_[key];
    Face& face = faces_[static_cast<int>(style)];
    const char32_t shown = Substitute(face, code);
    TTF_Font* font = shown >= 0x21 ? SizedFont(face, pixelSize) : nullptr;
    if (!font) return &bitmap;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(font, shown, &minx, &maxx, &miny, &maxy, &advance);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, shown, SDL_Color{255, 255, 255, 255});
    if (!surface) return &bitmap;
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        SDL_FreeSurface(surface);
        return &bitmap;
    }
    SDL_LockSurface(argb);
    // Crop to the inked pixels; the surface's top row is the ascent line and the pen starts at
    // max(0, -minx).
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    auto alphaAt = [&](int x, int y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        return static_cast<std::uint8_t>(row[x] >> 24);
    };
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= x0 && y1 >= y0) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                coverage[static_cast<std::size_t>(y) * w + x] = alphaAt(x0 + x, y0 + y);
        const GlyphAtlas::Slot slot = atlas_.Allocate(w, h);
        if (slot.page >= 0) {
            atlas_.Write(slot, coverage.data(), w);
            bitmap.slot = slot;
            bitmap.left = x0 - std::max(0, -minx);
            bitmap.top = TTF_FontAscent(font) - y0;
            bitmap.empty = false;
        }
    }
    SDL_UnlockSurface(argb);
    if (argb != surface) SDL_FreeSurface(argb);
    SDL_FreeSurface(surface);
    return &bitmap;
}

} // namespace engine
