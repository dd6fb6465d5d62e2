#pragma once
// A region of a texture drawn as an image: its rectangle in texture pixels, the pivot (a fraction of
// the rectangle), pixels per world unit (100 by default) and the border in pixels that nine-slice
// drawing keeps unscaled (left, bottom, right, top). Sprites are shared: hold them by shared_ptr.
#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // The rectangle is clipped to the texture; a null texture gives an empty sprite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit, Vector4 border = {});
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    // Normalised pivot (0..1 across the rectangle).
    Vector2 pivot() const { return pivot_; }
    // The pivot in pixels from the rectangle's bottom-left corner.
    Vector2 pivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Left, bottom, right, top in pixels.
    Vector4 border() const { return border_; }
    bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
    // The size in world units (rect size / pixels per unit).
    Vector2 boundsSize() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // The rectangle as texture coordinates (0..1, v up): xMin, yMin, xMax, yMax.
    Vector4 uv() const;

    std::string name;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    Vector4 border_;
};

} // namespace engine
