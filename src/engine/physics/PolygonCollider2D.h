#pragma once
// A 2D collider outlined by one or more closed paths of points in the object's local space.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class PolygonCollider2D : public Component {
public:
    PolygonCollider2D() = default;

    int pathCount() const { return static_cast<int>(paths_.size()); }
    // New paths start empty; extra ones are dropped.
    void setPathCount(int count);
    // Throws std::out_of_range for an index outside 0..pathCount-1.
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);

private:
    std::vector<std::vector<Vector2>> paths_;
};

} // namespace engine
