/*
 * Keeps a list of 3D points and turns it into a flat mesh on request: the points are brought to
 * world space, stripped of z and handed to BuildLineMesh. Nothing is cached, so each call reflects
 * the present fields.
 */
#include "engine/anim/LineRenderer.h"

#include "engine/scene/GameObject.h"

namespace engine {

void LineRenderer::setPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<std::size_t>(index)] : Vector3{};
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const Vector3& p : positions_)
        out.push_back(transform().TransformPoint(p));
    return out;
}

LineMesh LineRenderer::BuildMesh() const {
    std::vector<Vector2> flat;
    for (const Vector3& p : WorldPositions())
        flat.push_back({p.x, p.y});
    // The widths go in as they are: with useWorldSpace off the transform moves the points but does
    // not scale the thickness.
    return BuildLineMesh(flat, startWidth, endWidth, startColor, endColor, loop);
}

} // namespace engine
