/*
 * Turns parsed characters into positioned glyphs and lines. BreakLines measures the characters
 * through MakeItem and splits them into lines; Layout then cuts lines that are too wide, drops
 * lines that are too low, finds the top of the block from the alignment and walks down it placing
 * glyphs. The order matters, since line heights depend on what is left after the cut. The
 * preferred measures reuse the same steps with clipping turned off, so they agree with the real
 * layout.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Tolerance for width and height comparisons, so that rounding in the float sums does not wrap or
// clip text in a rectangle of exactly its own size.
constexpr float kSlack = 0.001f;
constexpr char32_t kEllipsis = U'\u2026';

// One measured character or sprite. Advance and spacing stay apart so that a line's width can
// leave out the spacing after its last character.
struct Item {
    std::size_t source = PlacedGlyph::kNoSource;
    char32_t code = 0;
    int sprite = -1;
    FontStyle style = FontStyle::Regular;
    float size = 0;
    float advance = 0;
    float spacing = 0;
    float height = 0;
    bool space = false;     // a place to break; not counted at the end of a line
    bool zeroWidth = false; // a place to break with no width
};

// The fallback size and style give a line without items its height.
struct Line {
    std::vector<Item> items;
    float fallbackSize = 0;
    FontStyle fallbackStyle = FontStyle::Regular;
};

// The no-break space U+00A0 is not listed, so it holds words together. U+200B is handled in
// MakeItem because it has no width.
bool IsBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x2002 || c == 0x2003 || c == 0x2009 || c == 0x3000;
}

Item MakeItem(const RichChar& c, std::size_t index, const TextLayoutSettings& settings, FontService& fonts) {
    Item it;
    it.source = index;
    it.code = c.code;
    it.sprite = c.spriteIndex;
    it.style = c.style;
    it.size = c.size;
    it.spacing = settings.characterSpacing * c.size / 100.0f;
    if (c.spriteIndex >= 0) {
        const float aspect = c.spriteIndex < static_cast<int>(settings.spriteAspects.size())
                                 ? settings.spriteAspects[c.spriteIndex]
                                 : 1.0f;
        // A sprite is as tall as a text line of its size: ascent 0.9 plus descent 0.3 at size 20
        // gives height 24, and an aspect of 2 then gives an advance of 48.
        it.height = (fonts.ascent(c.style) + fonts.descent(c.style)) * c.size;
        it.advance = it.height * (aspect > 0 ? aspect : 1.0f);
        return it;
    }
    if (c.code == U'\t') {
        it.advance = fonts.Metrics(c.style, U' ').advance * c.size * 4;
        it.space = true;
        return it;
    }
    if (c.code == 0x200B) {
        it.zeroWidth = true;
        it.spacing = 0;
        return it;
    }
    it.space = IsBreakingSpace(c.code);
    it.advance = fonts.Metrics(c.style, c.code).advance * c.size;
    return it;
}

// Width from the line start to the end of its last character that is not a trailing space.
float LineWidth(const std::vector<Item>& items) {
    float x = 0, width = 0;
    for (const Item& it : items) {
        // Trailing spaces move x but not width. With letters 10 wide, spaces 5 and spacing 1, "a b
        // " ends with x at 34 and width at 27.
        if (!it.space && !it.zeroWidth) width = x + it.advance;
        x += it.advance + it.spacing;
    }
    return width;
}

// Where the next character would start, so trailing spaces and spacing count, unlike in LineWidth.
float PenEnd(const std::vector<Item>& items) {
    float x = 0;
    for (const Item& it : items)
        x += it.advance + it.spacing;
    return x;
}

bool HasInk(const std::vector<Item>& items) {
    for (const Item& it : items)
        if (!it.space && !it.zeroWidth) return true;
    return false;
}

// Returns at least one line, even for empty text, and a newline at the end adds an empty last
// line. Without wrap, maxWidth is not used.
std::vector<Line> BreakLines(const RichText& text, const TextLayoutSettings& settings, float maxWidth,
                             bool wrap, FontService& fonts) {
    std::vector<Line> lines(1);
    lines.back().fallbackSize = settings.baseSize;
    float pen = 0;
    int lastBreak = -1;
    for (std::size_t i = 0; i < text.chars.size(); ++i) {
        const RichChar& c = text.chars[i];
        if (c.spriteIndex < 0 && c.code == U'\n') {
            // The line being ended may be empty, so it takes its fallback height from the newline
            // character too.
            lines.back().fallbackSize = c.size;
            lines.back().fallbackStyle = c.style;
            lines.emplace_back();
            lines.back().fallbackSize = c.size;
            lines.back().fallbackStyle = c.style;
            pen = 0;
            lastBreak = -1;
            continue;
        }
        // Drops control characters such as a carriage return. The sprite test is needed because
        // sprites carry code 0.
        if (c.spriteIndex < 0 && c.code < 0x20 && c.code != U'\t') continue;
        const Item item = MakeItem(c, i, settings, fonts);
        if (wrap && !item.space && !item.zeroWidth) {
            // Spaces do not wrap but hang past the edge. With width 50 and characters 10 wide, "ab
            // cdefgh" overflows at e, so "cd" moves to a new line; at h there is no break left, so
            // h starts a third line. HasInk lets a glyph wider than the whole line stay on a line
            // of its own instead of looping forever.
            while (pen + item.advance > maxWidth + kSlack && HasInk(lines.back().items)) {
                Line& line = lines.back();
                Line next;
                next.fallbackSize = line.fallbackSize;
                next.fallbackStyle = line.fallbackStyle;
                if (lastBreak >= 0) {
                    next.items.assign(line.items.begin() + lastBreak + 1, line.items.end());
                    line.items.resize(static_cast<std::size_t>(lastBreak) + 1);
                }
                // This push may reallocate the vector, so the reference `line` must not be used
                // after it.
                lines.push_back(std::move(next));
                pen = PenEnd(lines.back().items);
                // The index counts within the current line's items, so it is void once the line
                // changes.
                lastBreak = -1;
                if (lines.back().items.empty()) break;
            }
        }
        lines.back().items.push_back(item);
        pen += item.advance + item.spacing;
        if (item.space || item.zeroWidth) lastBreak = static_cast<int>(lines.back().items.size()) - 1;
    }
    return lines;
}

void LineMetrics(const Line& line, FontService& fonts, float& ascent, float& descent, float& gap) {
    ascent = descent = gap = 0;
    bool any = false;
    for (const Item& it : line.items) {
        ascent = std::max(ascent, fonts.ascent(it.style) * it.size);
        descent = std::max(descent, fonts.descent(it.style) * it.size);
        gap = std::max(gap, fonts.lineGap(it.style) * it.size);
        any = true;
    }
    if (!any) {
        ascent = fonts.ascent(line.fallbackStyle) * line.fallbackSize;
        descent = fonts.descent(line.fallbackStyle) * line.fallbackSize;
        gap = fonts.lineGap(line.fallbackStyle) * line.fallbackSize;
    }
}

// Drops characters from the end until the line and an ellipsis fit `maxWidth`, then adds the ellipsis.
void AddEllipsis(Line& line, float maxWidth, FontService& fonts) {
    FontStyle style = line.fallbackStyle;
    float size = line.fallbackSize;
    std::size_t colourSource = PlacedGlyph::kNoSource;
    // The ellipsis copies the last character that is not a sprite, including its source index, so
    // a link on that character also covers the ellipsis.
    for (auto it = line.items.rbegin(); it != line.items.rend(); ++it)
        if (it->sprite < 0) {
            style = it->style;
            size = it->size;
            colourSource = it->source;
            break;
        }
    Item dots;
    dots.code = kEllipsis;
    dots.style = style;
    dots.size = size;
    dots.advance = fonts.Metrics(style, kEllipsis).advance * size;
    dots.source = colourSource;
    // With width 50 and characters and ellipsis 10 wide, "abcde" loses its e, since 40 + 10 fits.
    // If nothing fits, the ellipsis is left alone on the line.
    while (!line.items.empty()) {
        // Trailing spaces go too: "word …" reads worse than "word…".
        const Item& last = line.items.back();
        const float before = PenEnd(line.items);
        if (!last.space && !last.zeroWidth && before + dots.advance <= maxWidth + kSlack) break;
        line.items.pop_back();
    }
    dots.source = colourSource;
    line.items.push_back(dots);
}

} // namespace

TextLayoutResult TextLayout::Layout(const RichText& text, const TextLayoutSettings& settings,
                                    const Rect& rect, FontService& fonts) {
    TextLayoutResult result;
    const float maxWidth = std::fabs(rect.width);
    std::vector<Line> lines = BreakLines(text, settings, maxWidth, settings.wrap, fonts);
    const bool clip = settings.overflow != TextOverflow::Overflow;
    const float lineExtra = settings.lineSpacing * settings.baseSize / 100.0f;

    // Horizontal cut of lines that run past the right edge (only without wrapping, or a glyph wider than
    // the whole line).
    for (Line& line : lines) {
        const float width = LineWidth(line.items);
        if (width > maxWidth + kSlack) {
            result.fits = false;
            if (clip && !settings.wrap) {
                result.truncated = true;
                if (settings.overflow == TextOverflow::Ellipsis) {
                    AddEllipsis(line, maxWidth, fonts);
                } else {
                    while (!line.items.empty() && LineWidth(line.items) > maxWidth + kSlack)
                        line.items.pop_back();
                }
            }
        }
    }

    // Vertical metrics, and the lines that fit when clipping.
    struct Metrics {
        float ascent, descent, gap;
    };
    // Measured after the horizontal cut, because removing a large character can lower its line.
    std::vector<Metrics> metrics(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k)
        LineMetrics(lines[k], fonts, metrics[k].ascent, metrics[k].descent, metrics[k].gap);
    // Gap and extra spacing count between lines only. With ascent 9, descent 3, gap 1 and extra 2,
    // three lines take 36 + 6 = 42.
    auto blockHeight = [&](std::size_t count) {
        float h = 0;
        for (std::size_t k = 0; k < count; ++k) {
            h += metrics[k].ascent + metrics[k].descent;
            if (k > 0) h += metrics[k - 1].gap + lineExtra;
        }
        return h;
    };
    std::size_t shown = lines.size();
    const float maxHeight = std::fabs(rect.height);
    // Tested before lines are dropped, so fits speaks for the whole text and auto-sizing works in
    // the clipping modes too.
    if (blockHeight(shown) > maxHeight + kSlack) result.fits = false;
    if (clip) {
        // The first line stays even when it is taller than the rectangle.
        while (shown > 1 && blockHeight(shown) > maxHeight + kSlack)
            --shown;
        if (shown < lines.size()) {
            result.truncated = true;
            lines.resize(shown);
            metrics.resize(shown);
            if (settings.overflow == TextOverflow::Ellipsis) AddEllipsis(lines.back(), maxWidth, fonts);
        }
    }
    result.height = blockHeight(shown);

    float top = rect.yMax();
    switch (settings.alignment) {
    case TextAlignment::Left:
    case TextAlignment::Center:
    case TextAlignment::Right:
        top = rect.center().y + result.height / 2;
        break;
    case TextAlignment::BottomLeft:
    case TextAlignment::Bottom:
    case TextAlignment::BottomRight:
        top = rect.yMin() + result.height;
        break;
    default:
        break;
    }

    float baseline = top;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Moves down from the previous baseline to this one. With the numbers above and top at
        // 100, the baselines are 91 and 76.
        baseline -=
            (k == 0 ? 0 : metrics[k - 1].descent + metrics[k - 1].gap + lineExtra) + metrics[k].ascent;
        TextLine out;
        out.ascent = metrics[k].ascent;
        out.descent = metrics[k].descent;
        out.baseline = baseline;
        // Trailing spaces are left out, so they do not shift centred or right-aligned lines.
        out.width = LineWidth(lines[k].items);
        switch (settings.alignment) {
        case TextAlignment::Top:
        case TextAlignment::Center:
        case TextAlignment::Bottom:
            out.x = rect.center().x - out.width / 2;
            break;
        case TextAlignment::TopRight:
        case TextAlignment::Right:
        case TextAlignment::BottomRight:
            out.x = rect.xMax() - out.width;
            break;
        default:
            out.x = rect.xMin();
            break;
        }
        out.firstGlyph = result.glyphs.size();
        float x = out.x;
        for (const Item& it : lines[k].items) {
            // Zero-width breaks yield no glyph, so glyph indices can differ from character
            // indices; source leads back to the character.
            if (!it.zeroWidth) {
                PlacedGlyph g;
                g.source = it.source;
                g.code = it.code;
                g.spriteIndex = it.sprite;
                g.style = it.style;
                g.size = it.size;
                g.pen = {x, baseline};
                g.advance = it.advance;
                g.height = it.height;
                g.line = static_cast<int>(k);
                result.glyphs.push_back(g);
            }
            x += it.advance + it.spacing;
        }
        out.glyphCount = result.glyphs.size() - out.firstGlyph;
        result.width = std::max(result.width, out.width);
        result.lines.push_back(out);
    }
    return result;
}

float TextLayout::PreferredWidth(const RichText& text, const TextLayoutSettings& settings,
                                 FontService& fonts) {
    TextLayoutSettings s = settings;
    s.wrap = false;
    s.overflow = TextOverflow::Overflow;
    float width = 0;
    for (const Line& line : BreakLines(text, s, 0, false, fonts))
        width = std::max(width, LineWidth(line.items));
    return width;
}

float TextLayout::PreferredHeight(const RichText& text, const TextLayoutSettings& settings, float width,
                                  FontService& fonts) {
    TextLayoutSettings s = settings;
    // The rectangle below has no height, so a clipping mode would drop all lines but the first.
    s.overflow = TextOverflow::Overflow;
    return Layout(text, s, Rect(0, 0, width, 0), fonts).height;
}

} // namespace engine
