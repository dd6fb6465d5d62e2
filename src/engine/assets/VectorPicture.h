#pragma once
// Pictures made of filled vector shapes, drawn into a texture at run time: the badges and icons the
// game's content describes, sharp at the size asked for. A shape is one or more closed outlines filled
// by the even-odd rule (so an inner outline cuts a hole), in one colour; shapes are painted in order.
// Coordinates are fractions of the picture's square, y up, (0.5, 0.5) its centre.
#include <memory>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

struct VectorShape {
    std::vector<std::vector<Vector2>> outlines;
    Color color = Color::white();
};

struct VectorPicture {
    std::vector<VectorShape> shapes;

    // Outline makers; angles in degrees, counter-clockwise, 0 pointing up.
    static std::vector<Vector2> Ellipse(Vector2 centre, float radiusX, float radiusY, float rotation = 0,
                                        int segments = 96);
    static std::vector<Vector2> Star(Vector2 centre, int points, float outerRadius, float innerRadius,
                                     float rotation = 0);
    static std::vector<Vector2> RegularPolygon(Vector2 centre, int sides, float radius, float rotation = 0);
};

// One shape's colour painted over a pixel where the shape covers `coverage` of it (more than 1 counts as 1).
void PaintOver(Color& dst, const Color& color, float coverage);

// Paints the picture into a square texture of `size` pixels (transparent where nothing is drawn), with
// edges anti-aliased by coverage.
std::shared_ptr<Texture2D> RasterizeVectorPicture(const VectorPicture& picture, int size);
std::shared_ptr<Sprite> VectorPictureSprite(const VectorPicture& picture, int size);

} // namespace engine
