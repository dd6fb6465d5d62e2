/*
 * Turns rectangles, rounded rectangles, ellipses, their outlines and pie slices into coloured
 * triangles appended to a UIMesh. The public shapes normalise the rectangle, drop empty ones,
 * clamp radius or thickness, then sample a counter-clockwise outline in local units. Fill turns
 * one outline into a centre fan with a fading rim; Ring joins two outlines into a band. Slices
 * build their own fan without a rim. Pixel size enters through pixelsPerUnit: lengths are
 * multiplied by it to choose the segment count, and the rim is divided by it to get back to local
 * units.
 */
#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Half the soft rim on each side of an edge, in pixels.
constexpr float kHalfRim = 0.5f;

// Keeps red, green and blue so that a rim fading to this colour changes only in alpha and does not
// darken towards its edge.
Color Transparent(Color c) {
    c.a = 0;
    return c;
}

// The returned index counts from the start of the whole mesh, so shapes can be appended one after
// another.
int AddVertex(UIMesh& out, Vector2 p, const Color& c) {
    out.vertices.push_back({{p.x, p.y, 0}, c, {0, 0}});
    return static_cast<int>(out.vertices.size()) - 1;
}
// Corners go round the perimeter, and the split runs from a to c. Both triangles keep the winding
// of a, b, c, d.
void AddQuad(UIMesh& out, int a, int b, int c, int d) {
    out.AddTriangle(a, b, c);
    out.AddTriangle(a, c, d);
}

// Segments of a quarter arc so that no chord strays more than a quarter pixel from the curve.
int QuarterSegments(float radiusPixels) {
    // Zero gives 0 segments, which RoundedRectPoints takes as a square corner. This branch also
    // keeps the argument of acos below within its domain.
    if (radiusPixels <= 0.5f) return radiusPixels > 0 ? 1 : 0;
    // A chord spanning angle s strays r * (1 - cos(s / 2)) from its arc; this solves for a quarter
    // pixel. For r = 10, acos(0.975) is about 0.224, the step 0.448, and 1.571 / 0.448 = 3.5
    // rounds up to 4 segments.
    const float step = 2.0f * std::acos(1.0f - 0.25f / radiusPixels);
    // The cap of 48 takes over at a radius of roughly 1870 pixels; beyond that chords stray
    // further than a quarter pixel.
    return std::clamp(static_cast<int>(std::ceil((kPi / 2) / step)), 1, 48);
}

// Callers divide the rim by this, so zero, negative and NaN scales become 1.
float SafeScale(float pixelsPerUnit) {
    return pixelsPerUnit > 1e-6f ? pixelsPerUnit : 1.0f;
}

// The outline of a rounded rectangle, counter-clockwise, starting at the bottom-right corner's arc.
// `radius` is the arc radius; points are clamped into `bounds` (for inner edges of thick outlines).
void RoundedRectPoints(const Rect& r, float radius, float arcRadius, int segments, const Rect& bounds,
                       std::vector<Vector2>& out) {
    const float x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
    const Vector2 centres[4] = {{x1 - radius, y0 + radius},
                                {x1 - radius, y1 - radius},
                                {x0 + radius, y1 - radius},
                                {x0 + radius, y0 + radius}};
    // Each arc covers 90 degrees from its start, with y growing upwards, so the four corners in
    // turn make one counter-clockwise loop.
    const float starts[4] = {-90, 0, 90, 180};
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends of the arc are included, giving 4 * (segments + 1) points whatever the radii.
        // Outlines made with the same segment count therefore pair up point by point.
        for (int s = 0; s <= segments; ++s) {
            const float a = (starts[corner] + (segments ? 90.0f * s / segments : 45.0f)) * kPi / 180.0f;
            Vector2 p{centres[corner].x + std::cos(a) * arcRadius,
                      centres[corner].y + std::sin(a) * arcRadius};
            if (segments == 0)
                p = {corner == 0 || corner == 1 ? x1 : x0, corner == 1 || corner == 2 ? y1 : y0};
            // With arcRadius 0 a corner's points all fall on the arc centre, and the clamp moves
            // them to the corner of the bounds. In a 0 to 20 square with radius 4 and thickness 6,
            // the bottom-right centre (16, 4) becomes (14, 6).
            p.x = std::clamp(p.x, bounds.xMin(), bounds.xMax());
            p.y = std::clamp(p.y, bounds.yMin(), bounds.yMax());
            out.push_back(p);
        }
    }
}

void EllipsePoints(const Rect& r, int count, std::vector<Vector2>& out) {
    const Vector2 c = r.center();
    const float rx = r.width / 2, ry = r.height / 2;
    for (int k = 0; k < count; ++k) {
        // The first point is not repeated at the end; Fill and Ring close the loop by wrapping the
        // index.
        const float a = 2 * kPi * k / count;
        out.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
    }
}

// Outward normals of a closed counter-clockwise polygon, mitred so that offsets keep edges parallel.
std::vector<Vector2> Normals(const std::vector<Vector2>& p) {
    const std::size_t n = p.size();
    std::vector<Vector2> normals(n);
    if (n < 3) return normals;
    auto edgeNormal = [](Vector2 a, Vector2 b) {
        const Vector2 e = b - a;
        // Turns the edge a quarter turn clockwise, which points outwards only on a
        // counter-clockwise outline: an edge going up gives a normal to the right.
        return Vector2{e.y, -e.x}.normalized();
    };
    for (std::size_t i = 0; i < n; ++i) {
        // Coincident neighbours (zero-length edges) are skipped.
        std::size_t prev = (i + n - 1) % n, next = (i + 1) % n;
        // Arc ends coincide when the radius is half a side. Counting to n ends the search even if
        // all points are the same.
        for (std::size_t k = 0; k < n && (p[prev] - p[i]).sqrMagnitude() < 1e-12f; ++k)
            prev = (prev + n - 1) % n;
        for (std::size_t k = 0; k < n && (p[next] - p[i]).sqrMagnitude() < 1e-12f; ++k)
            next = (next + 1) % n;
        const Vector2 n1 = edgeNormal(p[prev], p[i]);
        const Vector2 n2 = edgeNormal(p[i], p[next]);
        Vector2 m = (n1 + n2).normalized();
        // Opposite normals cancel and leave no direction to average.
        if (m.sqrMagnitude() == 0) m = n1;
        // Dividing by the cosine of half the turn lengthens the normal at corners: a square corner
        // between (0, -1) and (1, 0) gives (1, -1). The floor of 0.5 limits the length to 2 at
        // sharp turns.
        const float cosHalf = std::max(0.5f, Vector2::Dot(m, n1));
        normals[i] = m / cosHalf;
    }
    return normals;
}

void Fill(UIMesh& out, const std::vector<Vector2>& pts, const Rect& rect, const ShapeFill& fill,
          const Color& tint, float rim) {
    const std::size_t n = pts.size();
    if (n < 3) return;
    const auto normals = Normals(pts);
    // The fan needs an outline whose points can all be seen from the rectangle's centre, as with
    // the convex shapes passed here.
    const int centre = AddVertex(out, rect.center(), fill.At(rect, rect.center(), tint));
    std::vector<int> inner(n), outer(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The colour is taken on the outline itself, so both rim vertices share it and the
        // gradient does not shift with the rim's width.
        const Color c = fill.At(rect, pts[i], tint);
        inner[i] = AddVertex(out, pts[i] - normals[i] * rim, c);
        outer[i] = AddVertex(out, pts[i] + normals[i] * rim, Transparent(c));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        out.AddTriangle(centre, inner[i], inner[j]);
        AddQuad(out, inner[i], outer[i], outer[j], inner[j]);
    }
}

// A band between two outlines sampled alike (point k of one faces point k of the other).
void Ring(UIMesh& out, const std::vector<Vector2>& outer, const std::vector<Vector2>& inner, const Rect& rect,
          const ShapeFill& fill, const Color& tint, float thickness, float rim) {
    const std::size_t n = outer.size();
    if (n < 3 || inner.size() != n) return;
    const auto normals = Normals(outer);
    // Each edge moves into the band by at most half the thickness, so the two solid edges meet in
    // the middle rather than cross.
    const float innerRim = std::min(rim, thickness / 2);
    // A band thinner than a pixel fades instead of vanishing.
    const float fade = std::clamp(thickness / (2 * rim), 0.0f, 1.0f);
    std::vector<int> o0(n), o1(n), i0(n), i1(n);
    for (std::size_t k = 0; k < n; ++k) {
        Color co = fill.At(rect, outer[k], tint), ci = fill.At(rect, inner[k], tint);
        co.a *= fade;
        ci.a *= fade;
        // Four loops from outside in: transparent, solid, solid, transparent. The inner points
        // reuse the outer normals, which is why both outlines must be sampled alike.
        o0[k] = AddVertex(out, outer[k] + normals[k] * rim, Transparent(co));
        o1[k] = AddVertex(out, outer[k] - normals[k] * innerRim, co);
        i1[k] = AddVertex(out, inner[k] + normals[k] * innerRim, ci);
        i0[k] = AddVertex(out, inner[k] - normals[k] * rim, Transparent(ci));
    }
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t j = (k + 1) % n;
        AddQuad(out, o0[k], o0[j], o1[j], o1[k]);
        AddQuad(out, o1[k], o1[j], i1[j], i1[k]);
        AddQuad(out, i1[k], i1[j], i0[j], i0[k]);
    }
}

Rect Normalized(const Rect& r) {
    return Rect::MinMax(r.xMin(), r.yMin(), r.xMax(), r.yMax());
}

// Callers cap the inset at half the shorter side, so opposite edges may meet but do not cross.
Rect Inset(const Rect& r, float by) {
    return Rect::MinMax(r.xMin() + by, r.yMin() + by, r.xMax() - by, r.yMax() - by);
}

} // namespace

// Gradients run across the given rectangle: with yMin 10 and height 20, y = 15 gives t = 0.25. A
// rectangle without extent along the gradient takes `from`, and Direction::None ignores `to`. The
// tint multiplies the colour after blending.
Color ShapeFill::At(const Rect& rect, Vector2 p, const Color& tint) const {
    float t = 0;
    switch (direction) {
    case Direction::None:
        return from * tint;
    case Direction::BottomToTop:
        t = rect.height != 0 ? (p.y - rect.yMin()) / std::fabs(rect.height) : 0;
        break;
    case Direction::LeftToRight:
        t = rect.width != 0 ? (p.x - rect.xMin()) / std::fabs(rect.width) : 0;
        break;
    }
    return Color::Lerp(from, to, t) * tint;
}

void ShapeMesh::Rectangle(UIMesh& out, float pixelsPerUnit, const Rect& rect, const ShapeFill& fill,
                          const Color& tint) {
    RoundedRect(out, pixelsPerUnit, rect, 0, fill, tint);
}

void ShapeMesh::RoundedRect(UIMesh& out, float pixelsPerUnit, const Rect& rect0, float radius,
                            const ShapeFill& fill, const Color& tint) {
    const Rect rect = Normalized(rect0);
    if (rect.width <= 0 || rect.height <= 0) return;
    const float ppu = SafeScale(pixelsPerUnit);
    // Must follow the empty check: std::clamp needs an upper bound no lower than 0.
    radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
    std::vector<Vector2> pts;
    RoundedRectPoints(rect, radius, radius, QuarterSegments(radius * ppu), rect, pts);
    Fill(out, pts, rect, fill, tint, kHalfRim / ppu);
}

void ShapeMesh::RoundedRectOutline(UIMesh& out, float pixelsPerUnit, const Rect& rect0, float radius,
                                   float thickness, const ShapeFill& fill, const Color& tint) {
    const Rect rect = Normalized(rect0);
    if (rect.width <= 0 || rect.height <= 0 || thickness <= 0) return;
    const float ppu = SafeScale(pixelsPerUnit);
    radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
    thickness = std::min(thickness, std::min(rect.width, rect.height) / 2);
    // Taken from the outer radius and used for both outlines, since Ring draws nothing when their
    // point counts differ.
    const int segments = QuarterSegments(radius * ppu);
    std::vector<Vector2> outer, inner;
    RoundedRectPoints(rect, radius, radius, segments, rect, outer);
    // The inner edge runs parallel to the outer one: the same arc centres, the radius less the
    // thickness; where the band is thicker than the corner the inner corner is square.
    RoundedRectPoints(rect, radius, std::max(0.0f, radius - thickness), segments, Inset(rect, thickness),
                      inner);
    // Square corners have one point each, so the inner outline is the four corners of the inset
    // rectangle, in the same order as the outer four.
    if (segments == 0) {
        inner.clear();
        RoundedRectPoints(Inset(rect, thickness), 0, 0, 0, Inset(rect, thickness), inner);
    }
    Ring(out, outer, inner, rect, fill, tint, thickness, kHalfRim / ppu);
}

void ShapeMesh::Ellipse(UIMesh& out, float pixelsPerUnit, const Rect& rect0, const ShapeFill& fill,
                        const Color& tint) {
    const Rect rect = Normalized(rect0);
    if (rect.width <= 0 || rect.height <= 0) return;
    const float ppu = SafeScale(pixelsPerUnit);
    std::vector<Vector2> pts;
    // The longer half-axis sets the count, so a flat ellipse is cut as finely as the circle around
    // it. Tiny ones still get 8 points.
    EllipsePoints(rect, std::max(8, 4 * QuarterSegments(std::max(rect.width, rect.height) / 2 * ppu)), pts);
    Fill(out, pts, rect, fill, tint, kHalfRim / ppu);
}

void ShapeMesh::EllipseOutline(UIMesh& out, float pixelsPerUnit, const Rect& rect0, float thickness,
                               const ShapeFill& fill, const Color& tint) {
    const Rect rect = Normalized(rect0);
    if (rect.width <= 0 || rect.height <= 0 || thickness <= 0) return;
    const float ppu = SafeScale(pixelsPerUnit);
    thickness = std::min(thickness, std::min(rect.width, rect.height) / 2);
    // Both outlines use the outer ellipse's count, so point k lies at the same angle on each.
    const int count = std::max(8, 4 * QuarterSegments(std::max(rect.width, rect.height) / 2 * ppu));
    std::vector<Vector2> outer, inner;
    EllipsePoints(rect, count, outer);
    EllipsePoints(Inset(rect, thickness), count, inner);
    Ring(out, outer, inner, rect, fill, tint, thickness, kHalfRim / ppu);
}

void ShapeMesh::EllipseSector(UIMesh& out, float pixelsPerUnit, const Rect& rect0, float startDegrees,
                              float sweepDegrees, const ShapeFill& fill, const Color& tint) {
    const Rect rect = Normalized(rect0);
    if (rect.width <= 0 || rect.height <= 0 || sweepDegrees == 0) return;
    // A full turn or more goes to Ellipse, which adds the soft rim and has no seam at the start
    // angle.
    if (std::fabs(sweepDegrees) >= 360) {
        Ellipse(out, pixelsPerUnit, rect, fill, tint);
        return;
    }
    const float ppu = SafeScale(pixelsPerUnit);
    const int full = std::max(8, 4 * QuarterSegments(std::max(rect.width, rect.height) / 2 * ppu));
    // The slice gets its share of the full outline, rounded up: a circle 20 pixels across has 16
    // segments, so 100 degrees takes 4.44, hence 5.
    const int steps = std::max(1, static_cast<int>(std::ceil(full * std::fabs(sweepDegrees) / 360.0f)));
    const Vector2 c = rect.center();
    const int centre = AddVertex(out, c, fill.At(rect, c, tint));
    int previous = -1;
    for (int s = 0; s <= steps; ++s) {
        const float a = (startDegrees + sweepDegrees * s / steps) * kPi / 180.0f;
        // The angle is applied before the axes are scaled. In a 20 by 10 rectangle, 45 degrees
        // lands at (7.07, 3.54) from the centre, a direction of about 27 degrees.
        const Vector2 p{c.x + std::cos(a) * rect.width / 2, c.y + std::sin(a) * rect.height / 2};
        const int v = AddVertex(out, p, fill.At(rect, p, tint));
        if (previous >= 0) {
            // A negative sweep visits the points clockwise, so two vertices are swapped to keep
            // the triangles counter-clockwise.
            if (sweepDegrees > 0)
                out.AddTriangle(centre, previous, v);
            else
                out.AddTriangle(centre, v, previous);
        }
        previous = v;
    }
}

} // namespace engine
