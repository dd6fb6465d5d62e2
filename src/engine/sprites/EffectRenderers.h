#pragma once
// Renderers for the animation layer's effects: the particles of a ParticleSystem drawn as simple quads
// (round, square or with the system's sprite), and a LineRenderer's flat strip. Add one next to the
// effect component on the same object.
#include "engine/sprites/Renderer.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void BuildMesh(float pixelsPerUnit, std::vector<MeshBatch>& out) const override;
};

class LineRendererDrawer : public Renderer {
public:
    Bounds bounds() const override;
    void BuildMesh(float pixelsPerUnit, std::vector<MeshBatch>& out) const override;
};

} // namespace engine
