#pragma once
// A sprite in the world (the board's cells). Simple draws the sprite at its own size (its pixels per
// unit) around its pivot; Sliced stretches it to `size` keeping its border unscaled; Tiled repeats it
// over `size`. Flips mirror the picture about the pivot. The colour tints it.
#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/math/Color.h"
#include "engine/sprites/Renderer.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // A Sliced or Tiled renderer without a size takes the sprite's.
    void setSprite(std::shared_ptr<Sprite> sprite);
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool value) { flipX_ = value; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool value) { flipY_ = value; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void setDrawMode(SpriteDrawMode mode);
    // Local size in world units for Sliced and Tiled.
    Vector2 size() const { return size_; }
    void setSize(Vector2 size) { size_ = size; }

    // The drawn rectangle in local units (origin at the object's position).
    Rect localRect() const;
    Bounds localBounds() const;
    Bounds bounds() const override;
    void BuildMesh(float pixelsPerUnit, std::vector<MeshBatch>& out) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_{};
};

} // namespace engine
