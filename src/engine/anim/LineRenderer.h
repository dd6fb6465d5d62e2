#pragma once
// A line through points in the world (or in the object's space without useWorldSpace), drawn flat
// (z is ignored) with a width and colour blended from start to end. The renderer draws BuildMesh().
#include <vector>

#include "engine/anim/LineGeometry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class LineRenderer : public Component {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing fills with the origin; shrinking drops the last points.
    void setPositionCount(int count);
    void SetPosition(int index, Vector3 position); // ignored out of range
    Vector3 GetPosition(int index) const;          // the origin out of range
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }

    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;
    int sortingOrder = 0;

    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color color) { startColor = endColor = color; }

    // The points in world space.
    std::vector<Vector3> WorldPositions() const;
    // Triangles in world units.
    LineMesh BuildMesh() const;

private:
    std::vector<Vector3> positions_;
};

} // namespace engine
