#pragma once
// A shape drawn on a canvas from triangles with vertex colours, sharp at any size: a rounded
// rectangle (a plain one with radius 0) or an ellipse (a circle in a square rect), filled or as an
// outline of `outlineThickness` canvas units, in one colour or a two-stop gradient. The graphic's
// colour tints it.
#include "engine/render/PixelMeshSource.h"
#include "engine/render/ShapeMesh.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ShapeGraphic : public Graphic, public PixelMeshSource {
public:
    enum class Kind { RoundedRect, Ellipse };

    ShapeGraphic() = default;

    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    float cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(float radius);
    // 0: filled.
    float outlineThickness() const { return outlineThickness_; }
    void setOutlineThickness(float thickness);
    // White by default, so the colour alone decides.
    const ShapeFill& fill() const { return fill_; }
    void setFill(const ShapeFill& fill);

    void PopulateMesh(UIMesh& mesh) const override;
    void BuildPixelMesh(float pixelsPerUnit, std::vector<MeshBatch>& out) const override;

private:
    void Build(UIMesh& mesh, float pixelsPerUnit) const;

    Kind kind_ = Kind::RoundedRect;
    float cornerRadius_ = 0;
    float outlineThickness_ = 0;
    ShapeFill fill_;
};

} // namespace engine
