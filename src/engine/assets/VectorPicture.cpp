#include "engine/assets/VectorPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace engine {

namespace {
constexpr int kSubRows = 4;

Vector2 Around(Vector2 centre, float radiusX, float radiusY, float angleDegrees, float rotationDegrees) {
    const float a = (angleDegrees + 90.0f) * std::numbers::pi_v<float> / 180.0f;
    const float r = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const float x = std::cos(a) * radiusX;
    const float y = std::sin(a) * radiusY;
    return {centre.x + x * std::cos(r) - y * std::sin(r), centre.y + x * std::sin(r) + y * std::cos(r)};
}

// Adds a span [x0, x1) of one sub-row to the row's coverage, pixel fractions included.
void AddSpan(std::vector<float>& row, float x0, float x1, float weight) {
    const int width = static_cast<int>(row.size());
    x0 = std::clamp(x0, 0.0f, static_cast<float>(width));
    x1 = std::clamp(x1, 0.0f, static_cast<float>(width));
    // Also no span where an end is not a number (an outline point that is not one): its pixel index
    // would be nowhere in the row.
    if (!(x0 < x1)) return;
    const int first = static_cast<int>(std::floor(x0));
    const int last = std::min(width - 1, static_cast<int>(std::floor(x1)));
    if (first == last) {
        row[static_cast<std::size_t>(first)] += (x1 - x0) * weight;
        return;
    }
    row[static_cast<std::size_t>(first)] += (static_cast<float>(first + 1) - x0) * weight;
    for (int x = first + 1; x < last; ++x)
        row[static_cast<std::size_t>(x)] += weight;
    if (last < width) row[static_cast<std::size_t>(last)] += (x1 - static_cast<float>(last)) * weight;
}

// One side of an outline, with the span of heights over which a sample row can cross it.
struct Edge {
    Vector2 a, b;
    float low, high;
};

// The coverage (0..1) of the shape over every pixel, rows bottom first, and the rows it touches:
// [firstRow, endRow), every row outside is zero.
struct ShapeCoverage {
    std::vector<float> values;
    int firstRow = 0, endRow = 0;
};

// Sample rows are taken bottom to top, so the sides crossing them are kept as a running set (sides
// enter once the rows reach their lower end and leave past their upper end) instead of testing every
// side on every row. The set is kept in outline order so each row's crossings are found, and summed,
// in the same order as a scan of every side would.
ShapeCoverage Coverage(const VectorShape& shape, int size) {
    ShapeCoverage out;
    out.values.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0.0f);
    std::vector<Edge> edges;
    for (const auto& outline : shape.outlines) {
        const std::size_t n = outline.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2 a = outline[i];
            const Vector2 b = outline[(i + 1) % n];
            Edge edge{a, b, 0, 0};
            if (a.y <= b.y) {
                edge.low = a.y, edge.high = b.y;
            } else if (b.y < a.y) {
                edge.low = b.y, edge.high = a.y;
            } else { // a height that is not a number: tested on every row, as the plain scan would
                edge.low = -std::numeric_limits<float>::infinity();
                edge.high = std::numeric_limits<float>::infinity();
            }
            edges.push_back(edge);
        }
    }
    std::vector<std::uint32_t> byLow(edges.size());
    for (std::uint32_t i = 0; i < byLow.size(); ++i)
        byLow[i] = i;
    std::sort(byLow.begin(), byLow.end(), [&](std::uint32_t x, std::uint32_t y) { return edges[x].low < edges[y].low; });

    std::vector<std::uint32_t> active; // indices into edges, ascending
    std::size_t entered = 0;
    std::vector<float> row(static_cast<std::size_t>(size));
    std::vector<float> crossings;
    const float scale = static_cast<float>(size);
    bool touched = false;
    for (int y = 0; y < size; ++y) {
        bool any = false;
        for (int sub = 0; sub < kSubRows; ++sub) {
            const float sampleY = (static_cast<float>(y) + (static_cast<float>(sub) + 0.5f) / kSubRows) / scale;
            for (; entered < byLow.size() && edges[byLow[entered]].low <= sampleY; ++entered)
                active.insert(std::upper_bound(active.begin(), active.end(), byLow[entered]), byLow[entered]);
            std::erase_if(active, [&](std::uint32_t i) { return !(sampleY < edges[i].high); });
            crossings.clear();
            for (const std::uint32_t i : active) {
                const Vector2 a = edges[i].a;
                const Vector2 b = edges[i].b;
                if ((a.y <= sampleY) == (b.y <= sampleY)) continue;
                const float t = (sampleY - a.y) / (b.y - a.y);
                crossings.push_back((a.x + t * (b.x - a.x)) * scale);
            }
            if (crossings.size() < 2) continue;
            if (!any) std::fill(row.begin(), row.end(), 0.0f);
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
                AddSpan(row, crossings[i], crossings[i + 1], 1.0f / kSubRows);
            any = true;
        }
        if (!any) continue;
        std::copy(row.begin(), row.end(), out.values.begin() + static_cast<std::ptrdiff_t>(y) * size);
        if (!touched) out.firstRow = y;
        out.endRow = y + 1;
        touched = true;
    }
    return out;
}
} // namespace

std::vector<Vector2> VectorPicture::Ellipse(Vector2 centre, float radiusX, float radiusY, float rotation,
                                            int segments) {
    std::vector<Vector2> points;
    segments = std::max(segments, 8);
    for (int i = 0; i < segments; ++i)
        points.push_back(Around(centre, radiusX, radiusY, 360.0f * static_cast<float>(i) / static_cast<float>(segments),
                                rotation));
    return points;
}

std::vector<Vector2> VectorPicture::Star(Vector2 centre, int points, float outerRadius, float innerRadius,
                                         float rotation) {
    std::vector<Vector2> outline;
    points = std::max(points, 2);
    for (int i = 0; i < points * 2; ++i) {
        const float radius = i % 2 == 0 ? outerRadius : innerRadius;
        outline.push_back(Around(centre, radius, radius, 180.0f * static_cast<float>(i) / static_cast<float>(points),
                                 rotation));
    }
    return outline;
}

std::vector<Vector2> VectorPicture::RegularPolygon(Vector2 centre, int sides, float radius, float rotation) {
    std::vector<Vector2> outline;
    sides = std::max(sides, 3);
    for (int i = 0; i < sides; ++i)
        outline.push_back(Around(centre, radius, radius, 360.0f * static_cast<float>(i) / static_cast<float>(sides),
                                 rotation));
    return outline;
}

void PaintOver(Color& dst, const Color& color, float coverage) {
    const float alpha = std::min(coverage, 1.0f) * color.a;
    if (alpha <= 0) return;
    const float outA = alpha + dst.a * (1 - alpha);
    const auto mix = [&](float s, float d) { return (s * alpha + d * dst.a * (1 - alpha)) / outA; };
    dst = Color(mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), outA);
}

// Painted when first read (see Texture2D::CreatePainted): icons of screens a run never shows hold no
// pixels and cost no rasterising.
std::shared_ptr<Texture2D> RasterizeVectorPicture(const VectorPicture& picture, int size) {
    size = std::max(size, 1);
    return Texture2D::CreatePainted(size, size, [picture, size](std::span<Color32> out, int, int) {
        std::vector<Color> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size),
                                  Color(0, 0, 0, 0));
        for (const auto& shape : picture.shapes) {
            const auto covered = Coverage(shape, size);
            const auto& coverage = covered.values;
            // Pixels of rows the shape does not touch have no coverage and are left as they are, unless
            // the colour's alpha is not finite (0 times it is not zero).
            const bool allRows = !std::isfinite(shape.color.a);
            const std::size_t begin =
                allRows ? 0 : static_cast<std::size_t>(covered.firstRow) * static_cast<std::size_t>(size);
            const std::size_t end =
                allRows ? pixels.size() : static_cast<std::size_t>(covered.endRow) * static_cast<std::size_t>(size);
            for (std::size_t i = begin; i < end; ++i)
                PaintOver(pixels[i], shape.color, coverage[i]);
        }
        for (std::size_t i = 0; i < pixels.size(); ++i)
            out[i] = Color32::From(pixels[i]);
    });
}

std::shared_ptr<Sprite> VectorPictureSprite(const VectorPicture& picture, int size) {
    return Sprite::Create(RasterizeVectorPicture(picture, size));
}

} // namespace engine
