#pragma once
// Places the characters of a label in its rectangle: line breaking (at spaces, or inside a word too
// long for a line), character and line spacing, the nine alignments, truncation with or without an
// ellipsis, and the measures layout groups ask for. Units are the label's local units; font sizes
// are ems in those units.
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/text/RichText.h"

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

enum class TextOverflow {
    Overflow, // lines run past the rectangle
    Truncate, // lines that do not fit below are dropped (and, without wrapping, cut at the right edge)
    Ellipsis, // as Truncate, the last shown line ending in "…"
};

struct TextLayoutSettings {
    float characterSpacing = 0; // added after each character, in hundredths of an em
    float lineSpacing = 0;      // added between lines, in hundredths of an em of the label's size
    float baseSize = 36;        // the label's font size
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    // Width over height of each inline sprite (missing entries: square).
    std::vector<float> spriteAspects;
};

struct PlacedGlyph {
    static constexpr std::size_t kNoSource = std::numeric_limits<std::size_t>::max();
    std::size_t source = kNoSource; // index into RichText::chars; kNoSource for an added ellipsis
    char32_t code = 0;
    int spriteIndex = -1;
    FontStyle style = FontStyle::Regular;
    float size = 0;
    Vector2 pen;       // start of the character on its baseline
    float advance = 0; // without character spacing
    float height = 0;  // inline sprites: drawn height (the bottom sits at the descent)
    int line = 0;
};

struct TextLine {
    float width = 0;   // from the first character's start to the last one's advance
    float ascent = 0;  // above the baseline
    float descent = 0; // below it
    float baseline = 0;
    float x = 0; // left end after alignment
    std::size_t firstGlyph = 0, glyphCount = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0;  // widest line
    float height = 0; // top of the first line to the bottom of the last
    bool truncated = false;
    // True when every line fits the rectangle's width and the lines its height.
    bool fits = true;
};

class TextLayout {
public:
    static TextLayoutResult Layout(const RichText& text, const TextLayoutSettings& settings, const Rect& rect,
                                   FontService& fonts);
    // The widest line with no wrapping at all.
    static float PreferredWidth(const RichText& text, const TextLayoutSettings& settings, FontService& fonts);
    // The height of the lines when wrapped at `width` (no wrapping when the settings say so).
    static float PreferredHeight(const RichText& text, const TextLayoutSettings& settings, float width,
                                 FontService& fonts);
};

} // namespace engine
