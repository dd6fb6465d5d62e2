/*
 * Replaces a mesh's vertices or colours while keeping colours either empty or one per vertex.
 */
#include "engine/mesh/Mesh.h"

#include <utility>

#include "core/log/Log.h"

namespace engine {

void Mesh::setVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    // With 4 colours, going from 4 vertices to 6 clears them; moving 4 vertices keeps them.
    if (!colors_.empty() && colors_.size() != vertices_.size()) colors_.clear();
}

void Mesh::setColors(std::vector<Color> colors) {
    if (!colors.empty() && colors.size() != vertices_.size()) {
        core::Log::ErrorF("Mesh: {} colours given for {} vertices; colours left unchanged", colors.size(),
                          vertices_.size());
        return;
    }
    colors_ = std::move(colors);
}

} // namespace engine
