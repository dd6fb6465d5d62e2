#pragma once
// A graphic whose triangles depend on how many pixels it covers (text rasterised at its pixel size,
// shapes cut finely enough for their size). The renderer asks it for its mesh with that scale
// instead of calling PopulateMesh.
#include <vector>

#include "engine/render/MeshBatch.h"

namespace engine {

class PixelMeshSource {
public:
    virtual ~PixelMeshSource() = default;
    // `pixelsPerUnit`: target pixels one local unit covers.
    virtual void BuildPixelMesh(float pixelsPerUnit, std::vector<MeshBatch>& out) const = 0;
};

} // namespace engine
