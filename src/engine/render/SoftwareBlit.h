#pragma once
// Textured rectangles drawn straight into a 32-bit RGBA picture in memory, for the offscreen renderer.
// SDL's software renderer sends every tinted or scaled copy through its generic per-pixel blitters and
// a scaled copy that crosses the target's edge through a temporary surface as large as the copy; the
// level's board and keyboard are nothing but such copies. These follow SDL's sampling and blending
// (the nearest texel to each pixel's centre in 16.16 fixed point; colour and alpha modulated, then
// blended over with integer division by 255), so a picture is the same whichever draws it, but they
// skip transparent texels, write opaque runs without arithmetic and visit only the clipped pixels.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"

namespace engine::softblit {

// Whole pixels, rows counted from the top.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The picture drawn into: words of bytes r, g, b, a (0xAABBGGRR read as a little-endian word), rows
// top first, `pitch` words apart.
struct Target {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

// A texture as the engine keeps it: rows bottom first. Its texels are `pixels`, or for a texture of one
// colour whose alpha varies, `colour` with the alpha from `alpha` (a byte a texel).
struct Source {
    const Color32* pixels = nullptr;
    int width = 0, height = 0;
    const std::uint8_t* alpha = nullptr;
    Color32 colour{255, 255, 255, 255};
    bool empty() const { return !pixels && !alpha; }
};

// A picture's texels as runs of equal neighbours, row by row. A shape's inside and its clear surround
// are one run each, so a copy fills or skips them whole instead of looking at every texel.
class Runs {
public:
    struct Run {
        int x = 0, length = 0;
        std::uint32_t raw = 0; // the texel's bytes
    };
    Runs() = default;
    explicit Runs(const Source& source);
    // Row `top` counted from the picture's top.
    std::span<const Run> Row(int top) const;
    bool empty() const { return starts_.empty(); }
    std::size_t bytes() const { return runs_.size() * sizeof(Run) + starts_.size() * sizeof(int); }

private:
    std::vector<Run> runs_;
    std::vector<int> starts_; // first run of each row, and the end
};

// Pixels that later opaque copies paint over, so that what is drawn before them may leave them alone:
// rectangles cut into bands of rows that share the same covered spans.
class Cover {
public:
    // The parts of `rects` inside [x0, x1) x [y0, y1).
    void Build(std::span<const Rect> rects, int x0, int y0, int x1, int y1);
    // Calls draw(from, to) for each piece of [from, to) on row y that no rectangle covers. Rows are
    // asked for in increasing order after each Build.
    template <class Draw>
    void Uncovered(int y, int from, int to, Draw draw) {
        while (at_ < bands_.size() && bands_[at_].y1 <= y)
            ++at_;
        if (at_ == bands_.size() || bands_[at_].y0 > y) {
            draw(from, to);
            return;
        }
        const Band& band = bands_[at_];
        for (int k = band.first; k < band.first + band.count && from < to; ++k) {
            const auto [a, b] = spans_[static_cast<std::size_t>(k)];
            if (b <= from) continue;
            if (a >= to) break;
            if (a > from) draw(from, a);
            from = b;
        }
        if (from < to) draw(from, to);
    }

private:
    struct Band {
        int y0 = 0, y1 = 0, first = 0, count = 0;
    };
    std::vector<Band> bands_;
    std::vector<std::pair<int, int>> spans_; // sorted and merged within each band
    std::vector<int> edges_;
    std::size_t at_ = 0;
};

// Draws the `src` rectangle of `source` (rows counted from the picture's top) over `dst` of `target`,
// scaled to fit, every texel multiplied by `tint` and blended over what is there; only pixels inside
// `clip` (and the target) change, and none that `cover` covers. `runs`, when given, are the source's
// runs.
void Copy(const Target& target, const Source& source, const Rect& src, const Rect& dst, Color32 tint,
          const Rect& clip, const Runs* runs = nullptr, Cover* cover = nullptr);

// The longest band [first, end) of texel rows of `src` that are opaque across its whole width.
struct OpaqueRows {
    int first = 0, end = 0;
};
OpaqueRows FindOpaqueRows(const Source& source, const Rect& src, const Runs& runs);

// The pixels of the copy above that it makes opaque whatever is beneath, as far as a rectangle holds
// them: the pixels that sample those rows (after an opaque `tint`); empty otherwise.
Rect OpaqueRect(const Target& target, const Rect& src, const Rect& dst, Color32 tint, const Rect& clip,
                OpaqueRows rows);

// Sets every pixel of `area` (of the target) that `cover` does not cover to `packed`.
void Fill(const Target& target, std::uint32_t packed, Cover* cover = nullptr);
void Fill(const Target& target, const Rect& area, std::uint32_t packed, Cover* cover = nullptr);

// The colour every pixel of `src` would be drawn in when the rectangle is one opaque colour after
// tinting (the texels all alike, opaque), else none. The copy is then a plain fill.
bool UniformOpaque(const Source& source, const Rect& src, Color32 tint, Color32& colour);

// The word of a colour in the target.
inline std::uint32_t Pack(Color32 c) {
    return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.b} << 16) | (std::uint32_t{c.g} << 8) | c.r;
}

} // namespace engine::softblit
