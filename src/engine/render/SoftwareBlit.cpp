/*
 * Draws scaled, tinted texture rectangles into a 32-bit picture on the CPU. Prepare tints a texel
 * and sorts it into skip, opaque or blend, and Span applies that result to a stretch of pixels.
 * Copy feeds the two either from ready-made Runs or by grouping equal texels as it reads a row. A
 * Cover, when given, trims each stretch to what later opaque drawing leaves visible, and
 * FindOpaqueRows followed by OpaqueRect finds rectangles fit for one. Sources keep rows bottom
 * first while callers count from the top, so the row is flipped wherever texels are read.
 */
#include "engine/render/SoftwareBlit.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace engine::softblit {
namespace {

// The texel under pixel `i`'s centre of a span scaled by `step` (source texels per pixel, 16.16).
int TexelAt(int i, std::int64_t step) {
    // Half a step moves the sample to the pixel's centre. With 4 texels over 8 pixels the step is
    // 32768, so pixel 1 gives 49152 >> 16 = 0 and pixel 2 gives 81920 >> 16 = 1. The product is
    // 64-bit because `step` is.
    return static_cast<int>((i * step + step / 2) >> 16);
}

// Equal words mean equal texels, so runs can be found with one integer comparison.
std::uint32_t Raw(Color32 c) {
    std::uint32_t v;
    std::memcpy(&v, &c, sizeof v);
    return v;
}

// Calls use(texel) with texel(x) giving texel x of row `row` (counted from the bottom, as kept).
template <typename Use>
void WithRow(const Source& source, int row, Use use) {
    const std::size_t first = static_cast<std::size_t>(row) * static_cast<std::size_t>(source.width);
    if (source.pixels) {
        const Color32* texels = source.pixels + first;
        use([texels](int x) { return texels[x]; });
        return;
    }
    const std::uint8_t* alpha = source.alpha + first;
    const Color32 c = source.colour;
    use([alpha, c](int x) { return c.WithAlpha(alpha[x]); });
}

// One texel tinted and premultiplied, ready to blend over any pixel.
struct Prepared {
    // Skip leaves the pixel alone, Opaque uses only `packed`, and Blend uses only the
    // premultiplied r, g, b and a.
    enum Kind { Skip, Opaque, Blend } kind = Skip;
    std::uint32_t r = 0, g = 0, b = 0, a = 0;
    std::uint32_t packed = 0; // the pixel an opaque texel writes
};

// Tints first, then decides the kind from the tinted alpha, so a faint texel can vanish: alpha 1
// under tint alpha 128 gives 128 / 255 = 0 and is skipped.
Prepared Prepare(Color32 t, Color32 tint) {
    Prepared p;
    std::uint32_t r = t.r, g = t.g, b = t.b, a = t.a;
    if (tint.r != 255 || tint.g != 255 || tint.b != 255) {
        r = r * tint.r / 255;
        g = g * tint.g / 255;
        b = b * tint.b / 255;
    }
    if (tint.a != 255) a = a * tint.a / 255;
    if (a == 0) return p;
    if (a == 255) {
        p.kind = Prepared::Opaque;
        p.packed = 0xFF000000u | (b << 16) | (g << 8) | r;
        return p;
    }
    p.kind = Prepared::Blend;
    // Premultiplying here leaves only the destination's share to work out per pixel. Red 200 at
    // alpha 128 becomes 25600 / 255 = 100.
    p.r = r * a / 255;
    p.g = g * a / 255;
    p.b = b * a / 255;
    p.a = a;
    return p;
}

// No channel can carry into its neighbour: a premultiplied channel is at most `p.a` and the
// destination's share at most 255 - `p.a`. Red 100 at alpha 128 over 255 gives 100 + 127 * 255 /
// 255 = 227.
void BlendOver(std::uint32_t& d, const Prepared& p) {
    const std::uint32_t inv = 255 - p.a;
    const std::uint32_t da = d >> 24, db = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, dr = d & 0xFF;
    d = ((p.a + inv * da / 255) << 24) | ((p.b + inv * db / 255) << 16) | ((p.g + inv * dg / 255) << 8) |
        (p.r + inv * dr / 255);
}

// Draws one prepared run over out[from, to).
void Span(std::uint32_t* out, int from, int to, const Prepared& p) {
    switch (p.kind) {
    case Prepared::Skip:
        break;
    case Prepared::Opaque:
        std::fill(out + from, out + to, p.packed);
        break;
    case Prepared::Blend:
        for (int i = from; i < to; ++i)
            BlendOver(out[i], p);
        break;
    }
}

// One row: texels `texel(0..n)` over `out[0..n)`, a run of equal texels at a time (a shape's inside
// or its clear surround is one long run: filled or skipped without looking at each pixel again).
template <typename Texel, typename SpanOut>
void Row(int n, Texel texel, Color32 tint, SpanOut span) {
    int x = 0;
    // Word 0 and the prepared clear texel start as a matching pair, so a row that opens with zero
    // texels needs no new Prepare.
    std::uint32_t lastRaw = 0;
    Prepared p = Prepare(Color32{0, 0, 0, 0}, tint);
    while (x < n) {
        const Color32 t = texel(x);
        const std::uint32_t raw = Raw(t);
        int end = x + 1;
        while (end < n && Raw(texel(end)) == raw)
            ++end;
        // Prepare runs only when the word changes, which keeps its divisions out of the pixel
        // loop.
        if (raw != lastRaw) {
            lastRaw = raw;
            p = Prepare(t, tint);
        }
        span(x, end, p);
        x = end;
    }
}

// The first pixel (from a span's start) whose texel is `k` or later, when a span scaled by `step`
// samples the texel under each pixel's centre.
std::int64_t FirstPixelAt(std::int64_t k, std::int64_t step) {
    const std::int64_t need = (k << 16) - step / 2;
    return need <= 0 ? 0 : (need + step - 1) / step;
}

} // namespace

// Stores runs top row first, although the source is bottom first. A row of texels A A B becomes
// {0, 2, A} and {2, 1, B}; the runs of a row touch and span its full width, which the binary
// searches and the opacity test below depend on.
Runs::Runs(const Source& source) {
    starts_.reserve(static_cast<std::size_t>(source.height) + 1);
    for (int top = 0; top < source.height; ++top) {
        starts_.push_back(static_cast<int>(runs_.size()));
        WithRow(source, source.height - 1 - top, [&](auto texel) {
            for (int x = 0; x < source.width;) {
                const std::uint32_t raw = Raw(texel(x));
                int end = x + 1;
                while (end < source.width && Raw(texel(end)) == raw)
                    ++end;
                runs_.push_back({x, end - x, raw});
                x = end;
            }
        });
    }
    // The closing entry gives the last row an end, so row `top` is always starts_[top] up to
    // starts_[top + 1].
    starts_.push_back(static_cast<int>(runs_.size()));
}

std::span<const Runs::Run> Runs::Row(int top) const {
    // A row outside the picture, or a default-made Runs with no starts, gives an empty span.
    if (top < 0 || top + 1 >= static_cast<int>(starts_.size())) return {};
    return std::span<const Run>(runs_).subspan(static_cast<std::size_t>(starts_[static_cast<std::size_t>(top)]),
                                               static_cast<std::size_t>(starts_[static_cast<std::size_t>(top) + 1] -
                                                                        starts_[static_cast<std::size_t>(top)]));
}

// Cuts the area at every rectangle's top and bottom, so that within a band each rectangle either
// spans all its rows or none. In rows 0..10, rectangles over rows 2..5 and 4..8 give the cuts 0,
// 2, 4, 5, 8, 10.
void Cover::Build(std::span<const Rect> rects, int x0, int y0, int x1, int y1) {
    bands_.clear();
    spans_.clear();
    edges_.clear();
    // Uncovered only moves this cursor forward, so going back to an earlier row needs a new Build.
    at_ = 0;
    edges_.push_back(y0);
    edges_.push_back(y1);
    for (const Rect& r : rects) {
        if (r.w <= 0 || r.h <= 0 || r.x >= x1 || r.x + r.w <= x0 || r.y >= y1 || r.y + r.h <= y0) continue;
        edges_.push_back(std::clamp(r.y, y0, y1));
        edges_.push_back(std::clamp(r.y + r.h, y0, y1));
    }
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
    for (std::size_t e = 0; e + 1 < edges_.size(); ++e) {
        const int top = edges_[e], bottom = edges_[e + 1];
        // The start is kept as an index because `spans_` may reallocate while it grows.
        Band band{top, bottom, static_cast<int>(spans_.size()), 0};
        for (const Rect& r : rects)
            if (r.w > 0 && r.y <= top && r.y + r.h >= bottom && r.x < x1 && r.x + r.w > x0)
                spans_.emplace_back(std::max(r.x, x0), std::min(r.x + r.w, x1));
        // Taken only after the band's spans are added, since adding may invalidate iterators.
        const auto first = spans_.begin() + band.first;
        std::sort(first, spans_.end());
        // Merge overlapping or touching spans.
        auto out = first;
        // Compacts in place: [0, 4), [4, 7), [9, 12) becomes [0, 7), [9, 12). Uncovered relies on
        // this order to walk the gaps from left to right.
        for (auto it = first; it != spans_.end(); ++it) {
            if (out != first && it->first <= (out - 1)->second)
                (out - 1)->second = std::max((out - 1)->second, it->second);
            else
                *out++ = *it;
        }
        spans_.erase(out, spans_.end());
        band.count = static_cast<int>(spans_.size()) - band.first;
        // Bands with nothing covered are dropped; Uncovered treats the rows between bands as fully
        // visible.
        if (band.count > 0) bands_.push_back(band);
    }
}

OpaqueRows FindOpaqueRows(const Source& source, const Rect& src, const Runs& runs) {
    if (src.w <= 0 || src.h <= 0) return {};
    // A rectangle reaching outside the source gets no opaque rows, as the runs say nothing about
    // texels there.
    if (src.x < 0 || src.y < 0 || src.x + src.w > source.width || src.y + src.h > source.height) return {};
    int best0 = 0, best1 = 0;
    // Goes one row past the end, where `opaque` stays false, so that a band touching the bottom is
    // closed too. With rows 1, 2 and 4 opaque the result is {1, 3}; on a tie the upper band stays.
    for (int top = src.y, start = -1; top <= src.y + src.h; ++top) {
        bool opaque = false;
        if (top < src.y + src.h) {
            const std::span<const Runs::Run> row = runs.Row(top);
            auto run = std::partition_point(row.begin(), row.end(),
                                            [&](const Runs::Run& r) { return r.x + r.length <= src.x; });
            opaque = run != row.end();
            // The top byte is alpha in a little-endian word. The row fails at its first run that
            // is not fully opaque.
            for (; run != row.end() && run->x < src.x + src.w && opaque; ++run)
                opaque = (run->raw >> 24) == 255;
        }
        if (opaque && start < 0) start = top;
        if (!opaque && start >= 0) {
            if (top - start > best1 - best0) {
                best0 = start;
                best1 = top;
            }
            start = -1;
        }
    }
    return {best0, best1};
}

Rect OpaqueRect(const Target& target, const Rect& src, const Rect& dst, Color32 tint, const Rect& clip,
                OpaqueRows rows) {
    // A tint alpha below 255 makes even opaque texels blend, so nothing can be promised.
    if (tint.a != 255 || rows.end <= rows.first || dst.w <= 0 || dst.h <= 0) return {};
    const int best0 = rows.first, best1 = rows.end;
    const std::int64_t stepX = (std::int64_t{src.w} << 16) / dst.w;
    const std::int64_t stepY = (std::int64_t{src.h} << 16) / dst.h;
    // Turns texel rows into pixel rows with the same rounding Copy uses. With 4 rows drawn over 8
    // pixels and rows 1..3 opaque, the pixels are rows 2..6.
    const int top = dst.y + static_cast<int>(FirstPixelAt(best0 - src.y, stepY));
    const int bottom = dst.y + static_cast<int>(std::min<std::int64_t>(dst.h, FirstPixelAt(best1 - src.y, stepY)));
    const int right = dst.x + static_cast<int>(std::min<std::int64_t>(dst.w, FirstPixelAt(src.w, stepX)));
    const int x0 = std::max({dst.x, clip.x, 0}), x1 = std::min({right, clip.x + clip.w, target.width});
    const int y0 = std::max({top, clip.y, 0}), y1 = std::min({bottom, clip.y + clip.h, target.height});
    if (x1 <= x0 || y1 <= y0) return {};
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void Fill(const Target& target, std::uint32_t packed, Cover* cover) {
    Fill(target, Rect{0, 0, target.width, target.height}, packed, cover);
}

// Overwrites without blending. Rows go downward, as the cover's cursor requires, and an area
// wholly outside the target changes nothing.
void Fill(const Target& target, const Rect& area, std::uint32_t packed, Cover* cover) {
    if (!target.pixels) return;
    const int x0 = std::max(area.x, 0), x1 = std::min(area.x + area.w, target.width);
    const int y0 = std::max(area.y, 0), y1 = std::min(area.y + area.h, target.height);
    for (int y = y0; y < y1 && x0 < x1; ++y) {
        std::uint32_t* out = target.pixels + static_cast<std::size_t>(y) * target.pitch;
        if (!cover) {
            std::fill(out + x0, out + x1, packed);
            continue;
        }
        cover->Uncovered(y, x0, x1, [&](int from, int to) { std::fill(out + from, out + to, packed); });
    }
}

// Takes the runs path when runs are given and `src` lies inside the source; otherwise reads texels
// one by one with clamped coordinates. Both go down the rows in order, which `cover` needs.
void Copy(const Target& target, const Source& source, const Rect& src, const Rect& dst, Color32 tint,
          const Rect& clip, const Runs* runs, Cover* cover) {
    if (!target.pixels || source.empty() || source.width <= 0 || source.height <= 0) return;
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0 || tint.a == 0) return;
    const int x0 = std::max({dst.x, clip.x, 0}), y0 = std::max({dst.y, clip.y, 0});
    const int x1 = std::min({dst.x + dst.w, clip.x + clip.w, target.width});
    const int y1 = std::min({dst.y + dst.h, clip.y + clip.h, target.height});
    if (x1 <= x0 || y1 <= y0) return;

    // Texels are picked from the whole rectangle's scale, so a clipped copy samples exactly as the
    // whole one would.
    const std::int64_t stepX = (std::int64_t{src.w} << 16) / dst.w;
    const std::int64_t stepY = (std::int64_t{src.h} << 16) / dst.h;
    const int n = x1 - x0;
    // Equal widths give a step of exactly 65536, so TexelAt(i) is i and the column is a plain
    // offset.
    const bool sameWidth = src.w == dst.w;
    const int firstColumn = src.x + (x0 - dst.x);
    const bool inside = firstColumn >= 0 && firstColumn + n <= source.width;
    // Kept between calls to save allocations, one per thread so that concurrent copies do not
    // share it.
    thread_local std::vector<int> columns;
    // Works out each column once for all rows; the clamp repeats the edge texel where `src` leaves
    // the source.
    if (!sameWidth || !inside) {
        columns.resize(static_cast<std::size_t>(n));
        for (int x = x0; x < x1; ++x)
            columns[static_cast<std::size_t>(x - x0)] =
                std::clamp(src.x + TexelAt(x - dst.x, stepX), 0, source.width - 1);
    }
    const bool srcInside =
        src.x >= 0 && src.y >= 0 && src.x + src.w <= source.width && src.y + src.h <= source.height;
    // Colours on this path come from the runs alone, so `runs` must match the source's current
    // texels.
    if (runs && srcInside) {
        // The pixels sampling texels a..b-1 start here (one to one: no division).
        auto firstPixel = [&](int k) {
            return dst.x + (sameWidth ? k - src.x : static_cast<int>(FirstPixelAt(k - src.x, stepX)));
        };
        std::uint32_t lastRaw = 0;
        Prepared p = Prepare(Color32{0, 0, 0, 0}, tint);
        for (int y = y0; y < y1; ++y) {
            const int ty = src.y + TexelAt(y - dst.y, stepY);
            std::uint32_t* out = target.pixels + static_cast<std::size_t>(y) * target.pitch;
            // Runs lie in order along the row: a glyph of a wide page visits only its own.
            const std::span<const Runs::Run> row = runs->Row(ty);
            auto run = std::partition_point(row.begin(), row.end(),
                                            [&](const Runs::Run& r) { return r.x + r.length <= src.x; });
            for (; run != row.end() && run->x < src.x + src.w; ++run) {
                const int a = std::max(run->x, src.x), b = std::min(run->x + run->length, src.x + src.w);
                // One run's end and the next run's start use the same formula, so runs neither
                // overlap nor leave gaps.
                const int from = std::max(x0, firstPixel(a)), to = std::min(x1, firstPixel(b));
                // Shrinking can leave a run without pixels: for 8 texels over 4 pixels, texel 0
                // maps to the empty range 0..0.
                if (from >= to) continue;
                if (run->raw != lastRaw) {
                    lastRaw = run->raw;
                    p = Prepare(std::bit_cast<Color32>(run->raw), tint);
                }
                if (cover)
                    cover->Uncovered(y, from, to, [&](int a, int b) { Span(out, a, b, p); });
                else
                    Span(out, from, to, p);
            }
        }
        return;
    }
    for (int y = y0; y < y1; ++y) {
        const int ty = std::clamp(src.y + TexelAt(y - dst.y, stepY), 0, source.height - 1);
        std::uint32_t* out = target.pixels + static_cast<std::size_t>(y) * target.pitch + x0;
        // Row counts from x0 but the cover counts target columns, so x0 is added for the query and
        // taken off again for `out`. With x0 = 10, a visible piece 12..15 fills out[2..5).
        auto span = [&](int from, int to, const Prepared& p) {
            if (cover)
                cover->Uncovered(y, x0 + from, x0 + to, [&](int a, int b) { Span(out, a - x0, b - x0, p); });
            else
                Span(out, from, to, p);
        };
        WithRow(source, source.height - 1 - ty, [&](auto texel) {
            if (sameWidth && inside) {
                Row(n, [&texel, firstColumn](int i) { return texel(firstColumn + i); }, tint, span);
            } else {
                const int* cols = columns.data();
                Row(n, [&texel, cols](int i) { return texel(cols[i]); }, tint, span);
            }
        });
    }
}

// Compares raw texels before tinting, so different texels that a black tint would make alike still
// give false. `colour` is written only on success.
bool UniformOpaque(const Source& source, const Rect& src, Color32 tint, Color32& colour) {
    if (source.empty() || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > source.width ||
        src.y + src.h > source.height)
        return false;
    Color32 first;
    WithRow(source, source.height - 1 - src.y, [&](auto texel) { first = texel(src.x); });
    const std::uint32_t raw = Raw(first);
    for (int y = src.y; y < src.y + src.h; ++y) {
        bool same = true;
        WithRow(source, source.height - 1 - y, [&](auto texel) {
            for (int x = src.x; x < src.x + src.w && same; ++x)
                same = Raw(texel(x)) == raw;
        });
        if (!same) return false;
    }
    // Judged after tinting, so a translucent tint gives false even for opaque texels.
    const Prepared p = Prepare(first, tint);
    if (p.kind != Prepared::Opaque) return false;
    colour = Color32{static_cast<std::uint8_t>(p.packed & 0xFF), static_cast<std::uint8_t>((p.packed >> 8) & 0xFF),
                     static_cast<std::uint8_t>((p.packed >> 16) & 0xFF), 255};
    return true;
}

} // namespace engine::softblit
