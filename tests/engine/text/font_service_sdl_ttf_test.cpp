// The font service draws and measures text exactly as it did on SDL_ttf: for every character the
// game's content can show, in both styles, the metrics and, at every raster size, each glyph's
// coverage bytes, size, left and top equal what SDL_ttf's blended glyph gives for the same font,
// hinting and crop. SDL_ttf is linked into this test alone and kept as it was used.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "core/text/Utf8.h"
#include "engine/files/Files.h"
#include "engine/text/FontService.h"

namespace {

using engine::FontService;
using engine::FontStyle;

// The index doubles as the FontStyle value in the tests below, so the order has to follow that
// enum.
const char* const kFileNames[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
// Metrics are read at this one size and divided by it, giving fractions of the font size: an
// advance of 128 becomes 0.5.
constexpr int kMetricsSize = 256;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Every character of a JSON file, those written as escapes (surrogate pairs too) included: a superset of its
// strings' characters, read without parsing the file.
void CollectCharacters(const std::string& json, std::vector<bool>& out) {
    auto escaped = [&](std::size_t at, char32_t& code) {
        if (at + 6 > json.size() || json[at] != '\\' || json[at + 1] != 'u') return false;
        code = 0;
        for (std::size_t k = at + 2; k < at + 6; ++k) {
            const int d = HexDigit(json[k]);
            if (d < 0) return false;
            code = code * 16 + static_cast<char32_t>(d);
        }
        return true;
    };
    for (std::size_t i = 0; i < json.size();) {
        char32_t code = 0;
        if (json[i] == '\\' && i + 1 < json.size() && json[i + 1] == '\\') {
            i += 2; // an escaped backslash
            continue;
        }
        if (!escaped(i, code)) {
            // The loop header has no step of its own; this call moves i past the character it
            // decodes.
            out[core::NextCodePoint(json, i)] = true;
            continue;
        }
        i += 6;
        char32_t low = 0;
        // A high surrogate joins the escape after it only if that is a low one. D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its partner is recorded as
        // it stands.
        if (code >= 0xD800 && code < 0xDC00 && escaped(i, low) && low >= 0xDC00 && low < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            i += 6;
        }
        out[code] = true;
    }
}

// Every string of the localisation, the word lists and the keyboards, ASCII's printable range, the
// characters the code itself shows (ellipsis, signs, spaces it breaks at), U+FFFD, and two that are
// substituted (a character the fonts lack, a control code).
std::vector<char32_t> ShownCharacters() {
    // One flag for each code point up to 0x10FFFF, the highest value a surrogate pair can give.
    // Characters that occur many times merge here, and the list comes out in ascending order.
    std::vector<bool> seen(0x110000);
    const std::filesystem::path content = PELLUM_CONTENT_DIR;
    for (const char* folder : {"localization", "words", "keyboards"})
        for (const auto& entry : std::filesystem::directory_iterator(content / folder)) {
            if (entry.path().extension() != ".json") continue;
            const auto text = engine::Files::ReadText(entry.path());
            EXPECT_TRUE(text.has_value()) << entry.path();
            if (text) CollectCharacters(*text, seen);
        }
    // Counted before the fixed characters are added, because the 95 printable ASCII ones would
    // hide most of a shortfall in the content.
    EXPECT_GT(std::count(seen.begin(), seen.end(), true), 100) << "the content's characters were not found";
    for (char32_t c = 0x20; c < 0x7F; ++c)
        seen[c] = true;
    for (char32_t c : std::u32string(U"…−≥≤×±²°€—–«»¡¿şıñ\u00A0\u2002\u2003\u2009\u3000\u200B\uFFFD\u4E2D\u0001"))
        seen[c] = true;
    std::vector<char32_t> codes;
    for (char32_t c = 0; c < seen.size(); ++c)
        if (seen[c]) codes.push_back(c);
    return codes;
}

struct Glyph {
    bool empty = true;
    int width = 0, height = 0, left = 0, top = 0;
    std::vector<std::uint8_t> coverage;
    // Compares the coverage byte for byte. Glyphs without ink match because both sides return them
    // with every field at its default.
    bool operator==(const Glyph&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Glyph& g) {
    if (g.empty) return os << "empty";
    // A wrapping checksum that keeps failure messages short; two glyphs may share a sum and still
    // differ, since equality does not use it.
    unsigned sum = 0;
    for (auto c : g.coverage)
        sum = sum * 31 + c;
    return os << g.width << "x" << g.height << " at " << g.left << "," << g.top << " sum " << sum;
}

// Text as SDL_ttf drew it: an unhinted font for metrics and a lightly hinted one resized per pixel
// size, no kerning, a glyph rendered blended in white and cropped to its inked pixels.
class SdlTtfFonts {
public:
    // Any failure returns early and leaves ok_ false, so a test must check ok() before it measures
    // or draws. The handles start as null, which lets the destructor close just those that were
    // opened.
    explicit SdlTtfFonts(const std::filesystem::path& folder) {
        if (TTF_Init() != 0) return;
        for (int s = 0; s < 2; ++s) {
            const auto path = (folder / kFileNames[s]).string();
            // Each style needs two handles, because size and hinting belong to the handle:
            // resizing a shared one for drawing would change the metrics too.
            metrics_[s] = TTF_OpenFont(path.c_str(), kMetricsSize);
            raster_[s] = TTF_OpenFont(path.c_str(), kMetricsSize);
            if (!metrics_[s] || !raster_[s]) return;
            TTF_SetFontHinting(metrics_[s], TTF_HINTING_NONE);
            TTF_SetFontKerning(metrics_[s], 0);
            TTF_SetFontHinting(raster_[s], TTF_HINTING_LIGHT);
            TTF_SetFontKerning(raster_[s], 0);
        }
        ok_ = true;
    }
    ~SdlTtfFonts() {
        for (int s = 0; s < 2; ++s) {
            if (raster_[s]) TTF_CloseFont(raster_[s]);
            if (metrics_[s]) TTF_CloseFont(metrics_[s]);
        }
        TTF_Quit();
    }
    bool ok() const { return ok_; }

    float ascent(int s) const { return TTF_FontAscent(metrics_[s]) / static_cast<float>(kMetricsSize); }
    // SDL_ttf reports the descent as a negative number; the sign is turned so that -64 becomes
    // 0.25.
    float descent(int s) const { return -TTF_FontDescent(metrics_[s]) / static_cast<float>(kMetricsSize); }
    // What the line skip leaves after ascent and descent, never below zero. With a skip of 320, an
    // ascent of 240 and a descent of 60 it is 20 / 256, about 0.078.
    float lineGap(int s) const {
        return std::max(0.0f, TTF_FontLineSkip(metrics_[s]) / static_cast<float>(kMetricsSize) - ascent(s) -
                                  descent(s));
    }

    // Control codes come back unchanged, and the callers give them no glyph. Another character the
    // font lacks becomes U+FFFD, or a question mark if the font lacks that as well.
    char32_t Substitute(int s, char32_t code) const {
        if (code < 0x20 || TTF_GlyphIsProvided32(metrics_[s], code)) return code;
        if (TTF_GlyphIsProvided32(metrics_[s], 0xFFFD)) return 0xFFFD;
        return U'?';
    }

    engine::GlyphMetrics Metrics(int s, char32_t code) const {
        engine::GlyphMetrics m;
        const char32_t shown = Substitute(s, code);
        int minx, maxx, miny, maxy, advance;
        if (shown >= 0x20 && TTF_GlyphMetrics32(metrics_[s], shown, &minx, &maxx, &miny, &maxy, &advance) == 0) {
            m.advance = advance / static_cast<float>(kMetricsSize);
            m.provided = shown == code;
        }
        return m;
    }

    Glyph Raster(int s, char32_t code, int size) {
        Glyph g;
        const char32_t shown = Substitute(s, code);
        // The space and the control codes have nothing to draw, so they end here as empty glyphs.
        if (shown < 0x21) return g;
        TTF_Font* font = raster_[s];
        // Setting the size is skipped while it stays the same, since the caller goes through all
        // characters at one size before moving on.
        if (rasterSize_[s] != size) {
            if (TTF_SetFontSize(font, size) != 0) return g;
            rasterSize_[s] = size;
        }
        int minx = 0, maxx, miny, maxy, advance;
        TTF_GlyphMetrics32(font, shown, &minx, &maxx, &miny, &maxy, &advance);
        SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, shown, SDL_Color{255, 255, 255, 255});
        if (!surface) return g;
        // The code below takes the alpha from the top byte of each 32-bit pixel, which holds only
        // for this format.
        SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? surface
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // The source is freed before the null check, so it is released even when the conversion
        // fails.
        if (argb != surface) SDL_FreeSurface(surface);
        if (!argb) return g;
        SDL_LockSurface(argb);
        auto row = [&](int y) {
            // Rows are found through the pitch, which counts bytes and may be larger than the
            // width times four.
            return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        };
        // The box starts inside out. If no pixel has ink it stays that way, and the test after the
        // loop leaves the glyph empty.
        int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
        for (int y = 0; y < argb->h; ++y) {
            const Uint32* pixels = row(y);
            int first = 0, last = argb->w - 1;
            while (first < argb->w && (pixels[first] >> 24) == 0)
                ++first;
            // A blank row is left here, so the search from the right needs no bound: it stops at
            // the pixel just found at the latest.
            if (first == argb->w) continue;
            while ((pixels[last] >> 24) == 0)
                --last;
            x0 = std::min(x0, first);
            x1 = std::max(x1, last);
            y0 = std::min(y0, y);
            // Rows are visited from the top down, so the latest one with ink is also the lowest
            // and no maximum is needed.
            y1 = y;
        }
        if (x1 >= x0 && y1 >= y0) {
            g.empty = false;
            // Both edges are inclusive: columns 2 to 5 make a width of 4.
            g.width = x1 - x0 + 1;
            g.height = y1 - y0 + 1;
            g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
            std::uint8_t* out = g.coverage.data();
            for (int y = y0; y <= y1; ++y) {
                const Uint32* pixels = row(y);
                for (int x = x0; x <= x1; ++x)
                    *out++ = static_cast<std::uint8_t>(pixels[x] >> 24);
            }
            // A glyph that reaches left of its origin is drawn shifted right to fit the surface,
            // and the shift is taken back here. With minx -2 and ink from column 0, left is -2;
            // with minx 3 and ink from column 3 it stays 3.
            g.left = x0 - std::max(0, -minx);
            // Height of the top inked row above the baseline: an ascent of 15 with ink from row 4
            // gives 11.
            g.top = TTF_FontAscent(font) - y0;
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
        return g;
    }

private:
    TTF_Font* metrics_[2] = {};
    TTF_Font* raster_[2] = {};
    // Matches the size the fonts are opened at, so a first request for that size needs no resize.
    int rasterSize_[2] = {kMetricsSize, kMetricsSize};
    bool ok_ = false;
};

// The glyph as the service hands it to the text mesh: its bitmap and the coverage in its atlas slot.
Glyph FromService(FontService& fonts, FontStyle style, char32_t code, int size) {
    Glyph g;
    const engine::GlyphBitmap* bm = fonts.Raster(style, code, size);
    if (!bm || bm->empty) return g;
    g.empty = false;
    g.width = bm->slot.width;
    g.height = bm->slot.height;
    g.left = bm->left;
    g.top = bm->top;
    const engine::TextureView page = fonts.atlas().View(bm->slot.page);
    g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
    std::uint8_t* out = g.coverage.data();
    std::vector<engine::Color32> texels(static_cast<std::size_t>(page.width));
    for (int row = 0; row < g.height; ++row) { // top row first; the page keeps rows bottom first
        // Turns the rows over: for a slot at y 10 with height 4, row 0 reads page row 13 and row 3
        // reads page row 10.
        page.ReadRow(bm->slot.y + g.height - 1 - row, texels.data());
        for (int x = 0; x < g.width; ++x)
            *out++ = texels[static_cast<std::size_t>(bm->slot.x + x)].a;
    }
    return g;
}

TEST(FontServiceSdlTtfTest, MetricsEqualSdlTtfsForEveryShownCharacter) {
    FontService fonts(FontService::Instance().folder());
    ASSERT_TRUE(fonts.available());
    SdlTtfFonts oracle(fonts.folder());
    ASSERT_TRUE(oracle.ok()) << TTF_GetError();
    const auto codes = ShownCharacters();
    for (int s = 0; s < 2; ++s) {
        const auto style = static_cast<FontStyle>(s);
        // Exact equality of floats is intended; even a rounding difference in the last bit counts
        // as a mismatch.
        EXPECT_EQ(fonts.ascent(style), oracle.ascent(s)) << s;
        EXPECT_EQ(fonts.descent(style), oracle.descent(s)) << s;
        EXPECT_EQ(fonts.lineGap(style), oracle.lineGap(s)) << s;
        for (char32_t c : codes) {
            const auto expected = oracle.Metrics(s, c);
            const auto& actual = fonts.Metrics(style, c);
            EXPECT_EQ(actual.advance, expected.advance) << "style " << s << " U+" << std::hex << unsigned(c);
            EXPECT_EQ(actual.provided, expected.provided) << "style " << s << " U+" << std::hex << unsigned(c);
        }
    }
    // The substitution itself: a character the fonts lack measures as U+FFFD and is not provided.
    EXPECT_FALSE(fonts.Metrics(FontStyle::Regular, U'\u4E2D').provided);
    EXPECT_EQ(fonts.Metrics(FontStyle::Regular, U'\u4E2D').advance, fonts.Metrics(FontStyle::Regular, 0xFFFD).advance);
}

// One style over a band of raster sizes, so the bands run side by side.
struct Band {
    FontStyle style;
    int firstSize, lastSize;
};

class FontServiceGlyphsTest : public ::testing::TestWithParam<Band> {};

TEST_P(FontServiceGlyphsTest, GlyphsEqualSdlTtfsAtEverySize) {
    const Band band = GetParam();
    FontService fonts(FontService::Instance().folder());
    ASSERT_TRUE(fonts.available());
    SdlTtfFonts oracle(fonts.folder());
    ASSERT_TRUE(oracle.ok()) << TTF_GetError();
    const auto codes = ShownCharacters();
    const int s = static_cast<int>(band.style);
    int compared = 0, inked = 0, differing = 0;
    for (int size = band.firstSize; size <= band.lastSize; ++size) {
        for (char32_t c : codes) {
            const Glyph expected = oracle.Raster(s, c, size);
            const Glyph actual = FromService(fonts, band.style, c, size);
            ++compared;
            inked += !expected.empty;
            if (actual == expected) continue;
            // Only the first 20 differences are printed, but all are counted, so the total below
            // stays right however many there are.
            if (++differing <= 20)
                ADD_FAILURE() << "U+" << std::hex << unsigned(c) << std::dec << " at " << size << " px: " << actual
                              << ", SDL_ttf " << expected;
        }
        // FromService has copied the coverage out, so nothing here still points into the service
        // when it is trimmed between sizes.
        fonts.Trim();
    }
    EXPECT_EQ(differing, 0) << "of " << compared << " glyphs";
    // Two blank glyphs compare equal, so without this check the test would pass even if neither
    // side drew anything.
    EXPECT_GT(inked, compared / 2) << "most glyphs have ink";
}

// Cuts the sizes into runs of 16 for each style: 1 to 16, 17 to 32 and so on, with the last run
// cut off at kMaxRasterSize.
std::vector<Band> Bands() {
    std::vector<Band> bands;
    constexpr int kBand = 16;
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold})
        for (int first = 1; first <= FontService::kMaxRasterSize; first += kBand)
            bands.push_back({style, first, std::min(first + kBand - 1, FontService::kMaxRasterSize)});
    return bands;
}

INSTANTIATE_TEST_SUITE_P(Bands, FontServiceGlyphsTest, ::testing::ValuesIn(Bands()),
                         [](const ::testing::TestParamInfo<Band>& info) {
                             // Gives names such as Regular1to16. GoogleTest needs them to be
                             // unique and made of letters, digits and underscores.
                             return std::string(info.param.style == FontStyle::Bold ? "Bold" : "Regular") +
                                    std::to_string(info.param.firstSize) + "to" +
                                    std::to_string(info.param.lastSize);
                         });

} // namespace
