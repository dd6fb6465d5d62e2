#pragma once
// A UI graphic drawing a line through 2D points measured from the bottom-left corner of its rectangle
// (in canvas units, or as fractions of the rectangle with relativeSize), in the graphic's colour.
// With BezierMode::Basic the points are a chain of cubic segments (node, control, control, node...)
// drawn smooth.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UILineRenderer : public Graphic {
public:
    enum class BezierMode { None, Basic };

    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> points);
    float lineThickness() const { return lineThickness_; }
    void setLineThickness(float thickness);
    bool relativeSize() const { return relativeSize_; }
    void setRelativeSize(bool value);
    BezierMode bezierMode() const { return bezierMode_; }
    void setBezierMode(BezierMode mode);
    int bezierSegmentsPerCurve() const { return segmentsPerCurve_; }
    void setBezierSegmentsPerCurve(int segments);

    // The polyline drawn, in the rectangle's local space (its origin at the pivot).
    std::vector<Vector2> DrawnPoints() const;
    void PopulateMesh(UIMesh& mesh) const override;

private:
    std::vector<Vector2> points_;
    float lineThickness_ = 2;
    bool relativeSize_ = false;
    BezierMode bezierMode_ = BezierMode::None;
    int segmentsPerCurve_ = 10;
};

} // namespace engine
