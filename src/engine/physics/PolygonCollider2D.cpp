/*
 * Resizes, reads and replaces the collider's paths.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <utility>

namespace engine {

void PolygonCollider2D::setPathCount(int count) {
    paths_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    // An index of -1 casts to a huge unsigned value, so at() throws for it too.
    return paths_.at(static_cast<std::size_t>(index));
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    paths_.at(static_cast<std::size_t>(index)) = std::move(points);
}

} // namespace engine
