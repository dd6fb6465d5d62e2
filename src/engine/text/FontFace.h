#pragma once
// One face of a font file under FreeType, at one pixel size: which characters it has, its line
// metrics and advances in whole pixels, and its glyphs as coverage bitmaps. The file is read as the
// face needs it (the glyph table stays on disk); a face changes size instead of a face per size.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct FT_LibraryRec_;

namespace engine {

// FreeType's library instance; faces opened on it must go before it.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool ok() const { return library_ != nullptr; }
    const std::string& error() const { return error_; }
    FT_LibraryRec_* get() const { return library_; }

private:
    FT_LibraryRec_* library_ = nullptr;
    std::string error_;
};

enum class FontHinting {
    None,  // outlines as designed: metrics that scale linearly
    Light, // snapped vertically only, for crisp small text
};

// A glyph's inked pixels, top row first, and where they sit from the pen on the baseline.
struct GlyphCoverage {
    std::vector<std::uint8_t> pixels; // width * height, 0 (clear) to 255 (covered)
    int width = 0, height = 0;
    int left = 0; // pen to the left edge, pixels
    int top = 0;  // baseline up to the top edge, pixels
    bool empty() const { return pixels.empty(); }
};

class FontFace {
public:
    // Null, with the reason in `error`, when the file cannot be read or holds no scalable font.
    static std::unique_ptr<FontFace> Open(FontLibrary& library, const std::filesystem::path& path, int pixelSize,
                                          FontHinting hinting, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // False (the face then has no size until set again) when FreeType refuses the size.
    bool SetPixelSize(int pixelSize, std::string& error);
    int pixelSize() const;

    bool Provides(char32_t code) const;
    // Whole pixels: the ascent and line skip rounded up, the descent (negative, below the baseline)
    // rounded towards the baseline.
    int ascent() const;
    int descent() const;
    int lineSkip() const;
    // The pen's advance rounded up to a whole pixel; empty when the glyph cannot be loaded.
    std::optional<int> Advance(char32_t code) const;
    // False when the glyph cannot be loaded or drawn; a glyph with no ink gives an empty coverage.
    bool Rasterize(char32_t code, GlyphCoverage& out) const;

private:
    struct State;
    explicit FontFace(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace engine
