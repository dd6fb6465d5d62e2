/*
 * Turns a list of 2D points into the mesh of a UI graphic. The setters store a value and mark the
 * vertices dirty; PopulateMesh then takes the points from DrawnPoints, which places them in the
 * rectangle and smooths them if asked, and lets BuildLineMesh make the triangles.
 */
#include "engine/anim/UILineRenderer.h"

#include <algorithm>

#include "engine/anim/LineGeometry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UILineRenderer::setPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    SetVerticesDirty();
}

void UILineRenderer::setLineThickness(float thickness) {
    lineThickness_ = std::max(thickness, 0.0f);
    SetVerticesDirty();
}

void UILineRenderer::setRelativeSize(bool value) {
    // Stored points are not converted, only read differently: (0.5, 0.5) is the centre when
    // relative, and half a unit from the corner otherwise.
    relativeSize_ = value;
    SetVerticesDirty();
}

void UILineRenderer::setBezierMode(BezierMode mode) {
    bezierMode_ = mode;
    SetVerticesDirty();
}

void UILineRenderer::setBezierSegmentsPerCurve(int segments) {
    segmentsPerCurve_ = std::max(segments, 1);
    SetVerticesDirty();
}

std::vector<Vector2> UILineRenderer::DrawnPoints() const {
    const Rect r = rectTransform().rect();
    std::vector<Vector2> local;
    local.reserve(points_.size());
    // For a rectangle with x = -50 and width 100, a relative 0.25 becomes -25 and an absolute 10
    // becomes -40.
    for (const Vector2& p : points_)
        local.push_back(relativeSize_ ? Vector2{r.x + p.x * r.width, r.y + p.y * r.height}
                                      : Vector2{r.x + p.x, r.y + p.y});
    if (bezierMode_ == BezierMode::Basic) return SampleBezierChain(local, segmentsPerCurve_);
    return local;
}

void UILineRenderer::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    const auto points = DrawnPoints();
    const LineMesh line = BuildLineMesh(points, lineThickness_, lineThickness_, color(), color());
    for (const LineVertex& v : line.vertices)
        mesh.vertices.push_back({{v.position.x, v.position.y, 0}, v.color, {v.u, v.v}});
    // The indices can be copied unchanged because the mesh was cleared first and the vertices were
    // added in the same order.
    mesh.indices = line.indices;
}

} // namespace engine
