#pragma once
// Triangles in an element's local space that sample one texture: what sprites, world text and UI
// text hand the renderer. Positions are local; the renderer maps them to pixels.
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/UIMesh.h"

namespace engine {

class Texture2D;

struct MeshBatch {
    TextureView texture;               // id 0: vertex colours only
    const Texture2D* source = nullptr; // the texture behind `texture`, when it is an engine texture
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    // Quads (four vertices each) whose first corner is moved onto a whole pixel when the element is
    // drawn unrotated, so that glyphs stay sharp.
    bool snapQuads = false;

    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color) {
        const int start = static_cast<int>(vertices.size());
        vertices.push_back({{min.x, min.y, 0}, color, {uvMin.x, uvMin.y}});
        vertices.push_back({{min.x, max.y, 0}, color, {uvMin.x, uvMax.y}});
        vertices.push_back({{max.x, max.y, 0}, color, {uvMax.x, uvMax.y}});
        vertices.push_back({{max.x, min.y, 0}, color, {uvMax.x, uvMin.y}});
        indices.insert(indices.end(), {start, start + 1, start + 2, start + 2, start + 3, start});
    }
};

} // namespace engine
