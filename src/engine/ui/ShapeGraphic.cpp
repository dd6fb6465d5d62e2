/*
 * Turns the shape's settings into triangles through one shared Build. PopulateMesh estimates the
 * pixel scale from the transform, while BuildPixelMesh gets it from its caller.
 */
#include "engine/ui/ShapeGraphic.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void ShapeGraphic::setKind(Kind kind) {
    kind_ = kind;
    SetVerticesDirty();
}
void ShapeGraphic::setCornerRadius(float radius) {
    cornerRadius_ = radius;
    SetVerticesDirty();
}
void ShapeGraphic::setOutlineThickness(float thickness) {
    outlineThickness_ = thickness;
    SetVerticesDirty();
}
void ShapeGraphic::setFill(const ShapeFill& fill) {
    fill_ = fill;
    SetVerticesDirty();
}

void ShapeGraphic::Build(UIMesh& mesh, float ppu) const {
    const Rect rect = rectTransform().rect();
    const Color tint = color();
    if (kind_ == Kind::Ellipse) {
        // A thickness of zero or less selects the filled shape; the corner radius plays no part in
        // an ellipse.
        if (outlineThickness_ > 0)
            ShapeMesh::EllipseOutline(mesh, ppu, rect, outlineThickness_, fill_, tint);
        else
            ShapeMesh::Ellipse(mesh, ppu, rect, fill_, tint);
    } else {
        if (outlineThickness_ > 0)
            ShapeMesh::RoundedRectOutline(mesh, ppu, rect, cornerRadius_, outlineThickness_, fill_, tint);
        else
            ShapeMesh::RoundedRect(mesh, ppu, rect, cornerRadius_, fill_, tint);
    }
}

void ShapeGraphic::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    // Without a target at hand, the element's world scale stands in for its pixel scale.
    const Vector3 s = rectTransform().lossyScale();
    // The square root of the area scale gives one figure for uneven scaling: 4 by 1 gives 2.
    // Without fabs a mirrored element would take the root of a negative number.
    Build(mesh, std::sqrt(std::fabs(s.x * s.y)));
}

void ShapeGraphic::BuildPixelMesh(float pixelsPerUnit, std::vector<MeshBatch>& out) const {
    MeshBatch batch;
    UIMesh mesh;
    Build(mesh, pixelsPerUnit);
    batch.vertices = std::move(mesh.vertices);
    batch.indices = std::move(mesh.indices);
    // Appended, so batches already in the list stay.
    out.push_back(std::move(batch));
}

} // namespace engine
