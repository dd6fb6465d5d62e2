#include "engine/assets/VectorPicture.h"

#include <algorithm>
#include <cmath>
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
    if (x1 <= x0) return;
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

// The coverage (0..1) of the shape over every pixel, rows bottom first.
std::vector<float> Coverage(const VectorShape& shape, int size) {
    std::vector<float> coverage(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0.0f);
    std::vector<float> row(static_cast<std::size_t>(size));
    std::vector<float> crossings;
    const float scale = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        bool any = false;
        for (int sub = 0; sub < kSubRows; ++sub) {
            const float sampleY = (static_cast<float>(y) + (static_cast<float>(sub) + 0.5f) / kSubRows) / scale;
            crossings.clear();
            for (const auto& outline : shape.outlines) {
                const std::size_t n = outline.size();
                for (std::size_t i = 0; i < n; ++i) {
                    const Vector2 a = outline[i];
                    const Vector2 b = outline[(i + 1) % n];
                    if ((a.y <= sampleY) == (b.y <= sampleY)) continue;
                    const float t = (sampleY - a.y) / (b.y - a.y);
                    crossings.push_back((a.x + t * (b.x - a.x)) * scale);
                }
            }
            if (crossings.size() < 2) continue;
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
                AddSpan(row, crossings[i], crossings[i + 1], 1.0f / kSubRows);
            any = true;
        }
        if (!any) continue;
        std::copy(row.begin(), row.end(), coverage.begin() + static_cast<std::ptrdiff_t>(y) * size);
    }
    return coverage;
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

std::shared_ptr<Texture2D> RasterizeVectorPicture(const VectorPicture& picture, int size) {
    size = std::max(size, 1);
    std::vector<Color> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size),
                              Color(0, 0, 0, 0));
    for (const auto& shape : picture.shapes) {
        const auto coverage = Coverage(shape, size);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const float alpha = std::min(coverage[i], 1.0f) * shape.color.a;
            if (alpha <= 0) continue;
            Color& dst = pixels[i];
            const float outA = alpha + dst.a * (1 - alpha);
            const auto mix = [&](float s, float d) { return (s * alpha + d * dst.a * (1 - alpha)) / outA; };
            dst = Color(mix(shape.color.r, dst.r), mix(shape.color.g, dst.g), mix(shape.color.b, dst.b), outA);
        }
    }
    auto texture = Texture2D::Create(size, size);
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

std::shared_ptr<Sprite> VectorPictureSprite(const VectorPicture& picture, int size) {
    return Sprite::Create(RasterizeVectorPicture(picture, size));
}

} // namespace engine
