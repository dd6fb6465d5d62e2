#pragma once
// Triangle-free mesh data for code that tints meshes: vertex positions and, optionally, one colour
// per vertex. Meshes are shared: hold them by shared_ptr.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Mesh {
public:
    Mesh() = default;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Colours that no longer match the vertex count are dropped.
    void setVertices(std::vector<Vector3> vertices);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Empty, or one colour per vertex.
    const std::vector<Color>& colors() const { return colors_; }
    // A list whose length is neither zero nor the vertex count is refused with a logged error.
    void setColors(std::vector<Color> colors);

private:
    std::vector<Vector3> vertices_;
    std::vector<Color> colors_;
};

} // namespace engine
