/*
 * Turns a polyline into triangles, and a chain of cubic curves into a polyline that can be fed to
 * the same builder. The mesh builder first drops near-duplicate points, then measures the distance
 * along the line, places a left and a right vertex at every remaining point and finally joins
 * neighbouring pairs into quads. Both functions are free of shared state and build their result
 * from the arguments alone.
 */
#include "engine/anim/LineGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kMinSegment = 1e-5f;
constexpr float kMiterLimit = 2.0f;

// A quarter turn counter-clockwise: (1, 0) gives (0, 1), the left side when travelling along the
// direction.
Vector2 Normal(Vector2 direction) {
    return {-direction.y, direction.x};
}

} // namespace

LineMesh BuildLineMesh(std::span<const Vector2> input, float startWidth, float endWidth, Color startColor,
                       Color endColor, bool loop) {
    LineMesh mesh;
    std::vector<Vector2> pts;
    for (const Vector2& p : input)
        if (pts.empty() || (p - pts.back()).magnitude() > kMinSegment) pts.push_back(p);
    // A closed input may repeat its first point at the end. Left in, it would make a closing
    // segment with no length and so no direction.
    if (loop && pts.size() > 2 && (pts.front() - pts.back()).magnitude() <= kMinSegment) pts.pop_back();
    const std::size_t n = pts.size();
    if (n < 2) return mesh;
    loop = loop && n > 2;

    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + (pts[i] - pts[i - 1]).magnitude();
    // A loop counts its closing segment too: on a unit square the points lie at 0, 1, 2 and 3 of a
    // total of 4, so the last one gets t = 0.75.
    const float total = along.back() + (loop ? (pts.front() - pts.back()).magnitude() : 0.0f);

    for (std::size_t i = 0; i < n; ++i) {
        const bool hasPrev = i > 0 || loop;
        const bool hasNext = i + 1 < n || loop;
        const Vector2 prev = pts[(i + n - 1) % n], next = pts[(i + 1) % n];
        const Vector2 dirIn = hasPrev ? (pts[i] - prev).normalized() : (next - pts[i]).normalized();
        const Vector2 dirOut = hasNext ? (next - pts[i]).normalized() : dirIn;
        const Vector2 nIn = Normal(dirIn), nOut = Normal(dirOut);
        Vector2 miter = (nIn + nOut).normalized();
        if (miter.sqrMagnitude() == 0) miter = nIn; // a full turn back
        // Dividing by this cosine keeps the edges parallel to the segments. A right-angle turn has
        // cosine 0.707 and moves the corner out by 1.41 half widths; beyond a 120 degree turn the
        // floor of 0.5 holds it at 2.
        const float cosine = std::max(Vector2::Dot(miter, nIn), 1.0f / kMiterLimit);

        const float t = total > 0 ? along[i] / total : 0.0f;
        const float half = (startWidth + (endWidth - startWidth) * t) / 2;
        const Color color = Color::LerpUnclamped(startColor, endColor, t);
        const Vector2 offset = miter * (half / cosine);
        mesh.vertices.push_back({pts[i] + offset, color, t, 0});
        mesh.vertices.push_back({pts[i] - offset, color, t, 1});
    }
    const std::size_t segments = loop ? n : n - 1;
    for (std::size_t s = 0; s < segments; ++s) {
        // Point s owns vertices 2s (left) and 2s + 1 (right). The modulo closes a loop: with 4
        // points, segment 3 joins vertices 6 and 7 to 0 and 1.
        const int a = static_cast<int>(2 * s), b = static_cast<int>(2 * ((s + 1) % n));
        mesh.indices.insert(mesh.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    return mesh;
}

std::vector<Vector2> SampleBezierChain(std::span<const Vector2> points, int segmentsPerCurve) {
    std::vector<Vector2> out;
    if (points.size() < 4) return {points.begin(), points.end()};
    const int steps = std::max(segmentsPerCurve, 1);
    out.push_back(points[0]);
    for (std::size_t k = 0; k + 3 < points.size(); k += 3) {
        const Vector2 p0 = points[k], c0 = points[k + 1], c1 = points[k + 2], p1 = points[k + 3];
        // Starts at 1 because the node at u = 0 is already in the output, as the first point or as
        // the end of the previous curve. Seven points at 10 steps give 1 + 2 * 10 = 21.
        for (int j = 1; j <= steps; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(steps), v = 1 - u;
            out.push_back(p0 * (v * v * v) + c0 * (3 * v * v * u) + c1 * (3 * v * u * u) + p1 * (u * u * u));
        }
    }
    return out;
}

} // namespace engine
