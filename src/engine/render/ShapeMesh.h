#pragma once
// Flat shapes drawn from code as triangles with vertex colours: rectangles, rounded rectangles,
// ellipses and their outlines, filled with one colour or a two-stop gradient. Shapes are built in a
// local space of which `pixelsPerUnit` units make one screen pixel's width; that sets how finely
// curves are cut and the one-pixel soft rim their edges get, so that the software renderer's hard
// triangle edges do not show.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/UIMesh.h"

namespace engine {

struct ShapeFill {
    enum class Direction { None, BottomToTop, LeftToRight };
    Color from = Color::white();
    Color to = Color::white();
    Direction direction = Direction::None;

    static ShapeFill Solid(Color c) { return {c, c, Direction::None}; }
    static ShapeFill Vertical(Color bottom, Color top) { return {bottom, top, Direction::BottomToTop}; }
    static ShapeFill Horizontal(Color left, Color right) { return {left, right, Direction::LeftToRight}; }

    // The colour at a point of `rect`, times `tint`.
    Color At(const Rect& rect, Vector2 p, const Color& tint) const;
};

class ShapeMesh {
public:
    static void Rectangle(UIMesh& out, float pixelsPerUnit, const Rect& rect, const ShapeFill& fill,
                          const Color& tint = Color::white());
    // `radius` is clamped to half the shorter side.
    static void RoundedRect(UIMesh& out, float pixelsPerUnit, const Rect& rect, float radius,
                            const ShapeFill& fill, const Color& tint = Color::white());
    // A band of `thickness` inside the rounded rectangle's edge.
    static void RoundedRectOutline(UIMesh& out, float pixelsPerUnit, const Rect& rect, float radius,
                                   float thickness, const ShapeFill& fill,
                                   const Color& tint = Color::white());
    // The ellipse inscribed in `rect` (a circle in a square).
    static void Ellipse(UIMesh& out, float pixelsPerUnit, const Rect& rect, const ShapeFill& fill,
                        const Color& tint = Color::white());
    static void EllipseOutline(UIMesh& out, float pixelsPerUnit, const Rect& rect, float thickness,
                               const ShapeFill& fill, const Color& tint = Color::white());
    // A pie slice of the inscribed ellipse from `startDegrees` sweeping `sweepDegrees` (positive:
    // counter-clockwise; 0 degrees points right).
    static void EllipseSector(UIMesh& out, float pixelsPerUnit, const Rect& rect, float startDegrees,
                              float sweepDegrees, const ShapeFill& fill, const Color& tint = Color::white());
};

} // namespace engine
