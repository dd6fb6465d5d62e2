/*
 * Checks its input once, in the constructor, where both factories end up, so the rectangle starts
 * out on the texture and the scale above zero. Coordinates for drawing are worked out from the
 * rectangle on request.
 */
#include "engine/assets/Sprite.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
               Vector4 border)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit), border_(border) {
    if (!texture_) {
        rect_ = {};
        return;
    }
    // Keep the rectangle on the texture.
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    // Edges are clamped rather than the size: x from 50 to 120 on a texture 100 wide becomes 50 to
    // 100, and a rectangle wholly outside collapses to zero width.
    const float xMin = std::clamp(rect_.xMin(), 0.0f, w), xMax = std::clamp(rect_.xMax(), 0.0f, w);
    const float yMin = std::clamp(rect_.yMin(), 0.0f, h), yMax = std::clamp(rect_.yMax(), 0.0f, h);
    rect_ = Rect::MinMax(xMin, yMin, xMax, yMax);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    Rect rect;
    // The size has to be read before the pointer is moved away below.
    if (texture)
        rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), rect);
}

Vector4 Sprite::uv() const {
    if (!texture_) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    // Texture sizes are at least 1, so these divisions are defined. Pixels 16 to 48 of 64 give
    // 0.25 to 0.75.
    return {rect_.xMin() / w, rect_.yMin() / h, rect_.xMax() / w, rect_.yMax() / h};
}

} // namespace engine
