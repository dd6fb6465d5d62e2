#pragma once
// Triangles collected for one pass, in drawing order. Consecutive triangles with the same texture and
// clip share one batch, so a canvas of flat shapes reaches the backend as a handful of draws.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class DrawList {
public:
    void Clear();
    void SetClip(const std::optional<PixelRect>& clip) { clip_ = clip; }
    const std::optional<PixelRect>& clip() const { return clip_; }
    // Following triangles sample this texture (null: vertex colours only).
    void SetTexture(const TextureView* texture);

    // Adds a vertex; returns its index for AddTriangle.
    int AddVertex(Vector2 position, Color32 color, Vector2 uv = {});
    void AddTriangle(int a, int b, int c);
    // a-b-c-d in order around the quad.
    void AddQuad(int a, int b, int c, int d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }

    void Submit(IRenderBackend& backend) const;

    std::size_t vertexCount() const { return vertices_.size(); }
    std::size_t batchCount() const { return batches_.size(); }

private:
    struct Batch {
        TextureView texture;
        std::optional<PixelRect> clip;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };
    Batch& Current();

    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
    TextureView texture_;
    std::optional<PixelRect> clip_;
};

} // namespace engine
