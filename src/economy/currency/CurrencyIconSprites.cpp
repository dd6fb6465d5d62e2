#include "economy/currency/CurrencyIconSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/log/Log.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "foundation/utils/ColorHelpers.h"

namespace economy {
namespace {

using engine::Color;
struct P {
    float x, y;
};

// A loose bounding box: every inside test is false outside it, so lines and samples outside it are
// rejected at once. The margin covers the rounding of a polygon's crossing points.
struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    Box Padded() const {
        constexpr float kMargin = 1e-3f;
        return {minX - kMargin, minY - kMargin, maxX + kMargin, maxY + kMargin};
    }
    void Add(const Box& other) {
        minX = std::min(minX, other.minX);
        minY = std::min(minY, other.minY);
        maxX = std::max(maxX, other.maxX);
        maxY = std::max(maxY, other.maxY);
    }
};

constexpr std::size_t kMaxParts = 3;
constexpr std::size_t kMaxCorners = 10;

// A horizontal line through the icon at one height, with what each part needs to tell whether a point
// of the line is inside it: whether the line meets the part's box, and where it crosses a polygon's
// edges (the same crossing points as a point-by-point test computes, found once a line).
struct Line {
    float y = 0;
    bool meetsFigure = false;
    std::array<bool, kMaxParts> meets{};
    std::array<std::array<float, kMaxCorners>, kMaxParts> crossings{};
    std::array<std::size_t, kMaxParts> crossingCount{};
};

// One part of an icon in the unit square (-1..1 on both axes, y up).
struct Part {
    enum class Kind { Polygon, Circle, Ring } kind = Kind::Polygon;
    std::vector<P> points; // a polygon's corners
    float cx = 0, cy = 0;  // a circle's or ring's centre
    float r = 0;           // its radius
    float width = 0;       // a ring's width, inwards from the radius
    bool aboveAxis = false; // only the half above y = 0 (the lock's shackle)
    Box box;

    void Cross(Line& line, std::size_t index) const {
        const float y = line.y;
        line.meets[index] = y >= box.minY && y <= box.maxY;
        line.crossingCount[index] = 0;
        if (!line.meets[index] || kind != Kind::Polygon) return;
        // Even-odd rule: a point is inside when an odd number of edges cross the line to its right.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const P& a = points[i];
            const P& b = points[j];
            if ((a.y > y) != (b.y > y))
                line.crossings[index][line.crossingCount[index]++] = (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x;
        }
    }

    bool Inside(float x, const Line& line, std::size_t index) const {
        if (!line.meets[index] || x < box.minX || x > box.maxX) return false;
        const float y = line.y;
        switch (kind) {
        case Kind::Polygon: {
            bool in = false;
            for (std::size_t i = 0; i < line.crossingCount[index]; ++i)
                if (x < line.crossings[index][i]) in = !in;
            return in;
        }
        case Kind::Circle:
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
        case Kind::Ring: {
            if (aboveAxis && !(y > 0)) return false;
            const float dx = x - cx;
            const float dy = y - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            return d <= r && d >= r - width;
        }
        }
        return false;
    }
};

Part Polygon(std::vector<P> points) {
    Part part;
    part.kind = Part::Kind::Polygon;
    part.box = {points[0].x, points[0].y, points[0].x, points[0].y};
    for (const P& p : points)
        part.box.Add({p.x, p.y, p.x, p.y});
    part.box = part.box.Padded();
    part.points = std::move(points);
    return part;
}
Part Round(Part::Kind kind, float cx, float cy, float r, float width) {
    Part part;
    part.kind = kind;
    part.cx = cx;
    part.cy = cy;
    part.r = r;
    part.width = width;
    part.box = Box{cx - r, cy - r, cx + r, cy + r}.Padded();
    return part;
}
Part Circle(float cx, float cy, float r) {
    return Round(Part::Kind::Circle, cx, cy, r, 0);
}
Part Ring(float r, float width) {
    return Round(Part::Kind::Ring, 0, 0, r, width);
}
// The upper half of a ring centred at (0, cy).
Part Arch(float cy, float r, float width) {
    Part part = Round(Part::Kind::Ring, 0, cy, r, width);
    part.aboveAxis = true;
    part.box.minY = std::max(part.box.minY, -1e-3f);
    return part;
}
Part Star(float outer, float inner) {
    std::vector<P> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = 3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return Polygon(std::move(points));
}

// The union of its parts.
struct Figure {
    std::vector<Part> parts;
    Box box;

    explicit Figure(std::vector<Part> all) : parts(std::move(all)), box(parts.front().box) {
        if (parts.size() > kMaxParts) throw std::length_error("a currency icon has too many parts");
        for (const Part& part : parts) {
            if (part.points.size() > kMaxCorners) throw std::length_error("a currency icon part has too many corners");
            box.Add(part.box);
        }
    }
    Line LineAt(float y) const {
        Line line;
        line.y = y;
        line.meetsFigure = y >= box.minY && y <= box.maxY;
        if (line.meetsFigure)
            for (std::size_t i = 0; i < parts.size(); ++i)
                parts[i].Cross(line, i);
        return line;
    }
    bool Inside(float x, const Line& line) const {
        if (!line.meetsFigure || x < box.minX || x > box.maxX) return false;
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i].Inside(x, line, i)) return true;
        return false;
    }
};

Figure ShapeOf(const std::string& shape) {
    if (shape == "gem")
        return Figure({Polygon({{-0.55f, 0.6f}, {0.55f, 0.6f}, {0.9f, 0.15f}, {0, -0.85f}, {-0.9f, 0.15f}})});
    if (shape == "bulb")
        return Figure({Circle(0, 0.2f, 0.62f),
                       Polygon({{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.25f, -0.85f}, {-0.25f, -0.85f}})});
    if (shape == "cup")
        return Figure({Polygon({{-0.7f, 0.75f}, {0.7f, 0.75f}, {0.45f, -0.1f}, {-0.45f, -0.1f}}),
                       Polygon({{-0.12f, -0.1f}, {0.12f, -0.1f}, {0.12f, -0.6f}, {-0.12f, -0.6f}}),
                       Polygon({{-0.5f, -0.6f}, {0.5f, -0.6f}, {0.5f, -0.85f}, {-0.5f, -0.85f}})});
    if (shape == "chest")
        return Figure({Polygon({{-0.85f, 0.15f}, {0.85f, 0.15f}, {0.85f, -0.75f}, {-0.85f, -0.75f}}),
                       Polygon({{-0.85f, 0.25f}, {0.85f, 0.25f}, {0.7f, 0.65f}, {-0.7f, 0.65f}})});
    if (shape == "star") return Figure({Star(0.92f, 0.4f)});
    if (shape == "hammer")
        return Figure({Polygon({{-0.75f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.3f}, {-0.75f, 0.3f}}),
                       Polygon({{-0.15f, 0.3f}, {0.15f, 0.3f}, {0.15f, -0.85f}, {-0.15f, -0.85f}})});
    if (shape == "arrow")
        return Figure({Polygon({{-0.8f, 0.18f}, {0.1f, 0.18f}, {0.1f, 0.55f}, {0.85f, 0}, {0.1f, -0.55f},
                                {0.1f, -0.18f}, {-0.8f, -0.18f}})});
    if (shape == "target") return Figure({Ring(0.9f, 0.22f), Ring(0.55f, 0.2f), Circle(0, 0, 0.2f)});
    if (shape == "skip")
        return Figure({Polygon({{-0.85f, 0.6f}, {0, 0}, {-0.85f, -0.6f}}), Polygon({{0, 0.6f}, {0.85f, 0}, {0, -0.6f}})});
    if (shape == "lock")
        return Figure({Polygon({{-0.7f, 0.1f}, {0.7f, 0.1f}, {0.7f, -0.85f}, {-0.7f, -0.85f}}), Arch(0.15f, 0.55f, 0.2f)});
    return Figure({Ring(0.9f, 0.18f), Circle(0, 0, 0.55f)});
}

// Four by four samples a pixel: the share inside the shape, and the share inside it but near its
// edge (the outline), counted a line of samples at a time. A pixel's colour depends only on those two
// counts, so each pair is converted to bytes once.
std::shared_ptr<engine::Sprite> PaintShape(const Figure& figure, Color fill) {
    // Painted when first read: a run that never shows the icon (a headless one) never paints it.
    const int size = CurrencyIconSprites::kSize;
    auto texture = engine::Texture2D::CreatePainted(size, size, [figure, fill](std::span<engine::Color32> pixels, int n, int) {
        const Color outline = Color::Lerp(fill, Color::FromBytes(0x22, 0x22, 0x33), 0.55f);
        const float unit = 2.0f / static_cast<float>(n);
        const float rim = unit * 3.5f;
        constexpr int kSamples = 16;
        std::array<engine::Color32, (kSamples + 1) * (kSamples + 1)> colours{};
        std::array<bool, colours.size()> known{};
        auto colourOf = [&](int in, int edge) {
            const auto at = static_cast<std::size_t>(in * (kSamples + 1) + edge);
            if (!known[at]) {
                const float coverage = static_cast<float>(in) / kSamples;
                const float t = in == 0 ? 0 : static_cast<float>(edge) / static_cast<float>(in);
                colours[at] = engine::Color32::From(Color::Lerp(fill, outline, t).WithAlpha(coverage));
                known[at] = true;
            }
            return colours[at];
        };
        std::vector<int> in(static_cast<std::size_t>(n)), edge(static_cast<std::size_t>(n));
        for (int py = 0; py < n; ++py) {
            std::fill(in.begin(), in.end(), 0);
            std::fill(edge.begin(), edge.end(), 0);
            for (int sy = 0; sy < 4; ++sy) {
                const float y = -1 + (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / 4) * unit;
                const Line line = figure.LineAt(y);
                if (!line.meetsFigure) continue; // no sample of the row is inside
                const Line above = figure.LineAt(y + rim);
                const Line below = figure.LineAt(y - rim);
                for (int px = 0; px < n; ++px) {
                    for (int sx = 0; sx < 4; ++sx) {
                        const float x = -1 + (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / 4) * unit;
                        if (!figure.Inside(x, line)) continue;
                        ++in[static_cast<std::size_t>(px)];
                        const bool nearEdge = !figure.Inside(x + rim, line) || !figure.Inside(x - rim, line) ||
                                              !figure.Inside(x, above) || !figure.Inside(x, below);
                        if (nearEdge) ++edge[static_cast<std::size_t>(px)];
                    }
                }
            }
            for (int px = 0; px < n; ++px)
                pixels[static_cast<std::size_t>(py * n + px)] =
                    colourOf(in[static_cast<std::size_t>(px)], edge[static_cast<std::size_t>(px)]);
        }
    });
    return engine::Sprite::Create(texture);
}

} // namespace

std::shared_ptr<engine::Sprite> CurrencyIconSprites::Paint(const CurrencyIcon& icon) {
    if (icon.shape.empty()) return nullptr;
    Color fill = Color::white();
    try {
        fill = foundation::HexToColor(icon.color);
    } catch (const std::exception& e) {
        core::Log::ErrorF("Currency icon {}: the colour '{}' is not a colour code ({}); it is drawn white",
                          icon.shape, icon.color, e.what());
    }
    auto sprite = PaintShape(ShapeOf(icon.shape), fill);
    sprite->name = "CurrencyIcon." + icon.shape;
    return sprite;
}

} // namespace economy
