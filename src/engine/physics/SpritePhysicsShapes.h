#pragma once
// The physics outlines drawn for a sprite, kept beside it: each shape is a closed list of points in
// the sprite's local units (origin at its pivot).
#include <memory>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/math/Vector.h"

namespace engine {

struct SpritePhysicsShapes {
    std::shared_ptr<Sprite> sprite;
    std::vector<std::vector<Vector2>> shapes;

    int GetPhysicsShapeCount() const { return static_cast<int>(shapes.size()); }
    // Throws std::out_of_range for an index outside 0..count-1.
    const std::vector<Vector2>& GetPhysicsShape(int index) const {
        return shapes.at(static_cast<std::size_t>(index));
    }
};

} // namespace engine
