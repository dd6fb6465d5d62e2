#pragma once
// Triangles of a thick polyline: a strip with mitred joins (kept to twice the half width on sharp
// turns), width and colour blended from start to end along the line's length. Shared by the world
// line renderer and the UI line graphic.
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

struct LineVertex {
    Vector2 position;
    Color color;
    float u = 0; // 0 at the start, 1 at the end (along the length)
    float v = 0; // 0 on the left edge, 1 on the right
};

struct LineMesh {
    std::vector<LineVertex> vertices;
    std::vector<int> indices; // triangles, three per
    bool empty() const { return indices.empty(); }
};

// Points closer than a hair to the previous one are skipped; fewer than two points give nothing.
// `loop` joins the last point back to the first.
LineMesh BuildLineMesh(std::span<const Vector2> points, float startWidth, float endWidth, Color startColor,
                       Color endColor, bool loop = false);

// A chain of cubic Bezier segments given as node, control, control, node, control, control, node...
// sampled with `segmentsPerCurve` steps each. Leftover points that make no whole segment are dropped.
std::vector<Vector2> SampleBezierChain(std::span<const Vector2> points, int segmentsPerCurve);

} // namespace engine
