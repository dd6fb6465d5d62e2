#pragma once
// The triangles a graphic draws, in its RectTransform's local space (canvas units, y up). The
// renderer maps positions through the element's localToWorldMatrix and its canvas's camera, and
// multiplies vertex colours by the element's effective canvas-group alpha.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Color color;
    Vector2 uv; // texture coordinates, v up (0 is the texture's bottom row)
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices; // triangles, three per

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    // Adds a quad from its bottom-left and top-right corners and their texture coordinates.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color) {
        const int start = static_cast<int>(vertices.size());
        vertices.push_back({{min.x, min.y, 0}, color, {uvMin.x, uvMin.y}});
        vertices.push_back({{min.x, max.y, 0}, color, {uvMin.x, uvMax.y}});
        vertices.push_back({{max.x, max.y, 0}, color, {uvMax.x, uvMax.y}});
        vertices.push_back({{max.x, min.y, 0}, color, {uvMax.x, uvMin.y}});
        indices.insert(indices.end(), {start, start + 1, start + 2, start + 2, start + 3, start});
    }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
};

} // namespace engine
