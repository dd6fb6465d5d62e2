/*
 * Stores a corner and a signed size, and derives the edges on demand; the point and overlap tests
 * go through those edges, so they also work for negative sizes.
 */
#pragma once
// An axis-aligned rectangle: position of its minimum corner and its size (y grows upwards).
#include <algorithm>

#include "engine/math/Vector.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    // The min and max sort the two edges: x 10 with width -4 spans 6 to 10.
    constexpr float xMin() const { return std::min(x, x + width); }
    constexpr float yMin() const { return std::min(y, y + height); }
    constexpr float xMax() const { return std::max(x, x + width); }
    constexpr float yMax() const { return std::max(y, y + height); }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }

    // Half-open on the maximum edges, as the platform tests points.
    constexpr bool Contains(float px, float py) const {
        // Rectangles sharing an edge never both claim a point on it, and one of zero width or
        // height contains nothing.
        return px >= xMin() && px < xMax() && py >= yMin() && py < yMax();
    }
    bool Contains(const Vector2& p) const { return Contains(p.x, p.y); }
    // Positive-area overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // Compares the stored fields, so x 10 with width -4 differs from x 6 with width 4 although
    // both cover the same span.
    constexpr bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

} // namespace engine
