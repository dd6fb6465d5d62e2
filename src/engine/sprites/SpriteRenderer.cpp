/*
 * Lays a sprite out as quads in local space: one stretched quad, a grid of up to nine for borders,
 * or repeated tiles. localRect is the common base, combining size, pivot and flips; BuildMesh
 * fills that rectangle and bounds carries its corners into world space. Flips therefore act twice,
 * moving the rectangle about the pivot and reversing the texture coordinates inside it.
 */
#include "engine/sprites/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Texture2D.h"
#include "engine/scene/Transform.h"

namespace engine {

void SpriteRenderer::setSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // A zero size means not chosen yet, so the sprite's natural size is adopted and a size already
    // set survives a change of sprite. setDrawMode makes the same check, so the two can be called
    // in either order.
    if (sprite_ && drawMode_ != SpriteDrawMode::Simple && size_ == Vector2{}) size_ = sprite_->boundsSize();
}

void SpriteRenderer::setDrawMode(SpriteDrawMode mode) {
    drawMode_ = mode;
    if (sprite_ && mode != SpriteDrawMode::Simple && size_ == Vector2{}) size_ = sprite_->boundsSize();
}

Rect SpriteRenderer::localRect() const {
    if (!sprite_) return {};
    const Vector2 pivot = sprite_->pivot();
    Vector2 size = drawMode_ == SpriteDrawMode::Simple ? sprite_->boundsSize() : size_;
    // With pivot (0.25, 0.5) and size (2, 1) the rectangle spans x from -0.5 to 1.5; flipX turns
    // that into -1.5 to 0.5, which keeps the pivot at the origin.
    Rect r(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    // Flipping mirrors about the pivot.
    if (flipX_) r.x = -(r.x + r.width);
    if (flipY_) r.y = -(r.y + r.height);
    return r;
}

Bounds SpriteRenderer::localBounds() const {
    const Rect r = localRect();
    return Bounds({r.center().x, r.center().y, 0}, {r.width, r.height, 0});
}

Bounds SpriteRenderer::bounds() const {
    const Transform& t = transform();
    if (!sprite_) return Bounds(t.position(), {});
    const Rect r = localRect();
    const Vector3 corners[4] = {
        {r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    // The box starts at the first corner, because starting at the origin would pull that point in.
    // All four corners are needed since a rotation can make any of them the extreme one.
    Bounds b(t.TransformPoint(corners[0]), {});
    for (int i = 1; i < 4; ++i)
        b.Encapsulate(t.TransformPoint(corners[i]));
    return b;
}

void SpriteRenderer::BuildMesh(float, std::vector<MeshBatch>& out) const {
    if (!sprite_ || !sprite_->texture()) return;
    const Sprite& s = *sprite_;
    MeshBatch batch;
    batch.texture = s.texture()->view();
    batch.source = s.texture().get();
    const Vector4 uv = s.uv();
    const Rect r = localRect();
    // Texture coordinates follow the flips so the picture mirrors, not the rectangle.
    auto u = [&](float t) { return flipX_ ? uv.z + (uv.x - uv.z) * t : uv.x + (uv.z - uv.x) * t; };
    auto v = [&](float t) { return flipY_ ? uv.w + (uv.y - uv.w) * t : uv.y + (uv.w - uv.y) * t; };
    // A negative size would put the rectangle's origin on its far side, so the lower edge and
    // positive extents are worked out first.
    const float left = std::min(r.x, r.x + r.width), bottom = std::min(r.y, r.y + r.height);
    const float width = std::fabs(r.width), height = std::fabs(r.height);

    if (drawMode_ == SpriteDrawMode::Sliced && s.hasBorder()) {
        const float ppu = s.pixelsPerUnit();
        const Vector4 border = s.border();
        // Borders are stored in pixels as left, bottom, right, top; dividing by pixels per unit
        // gives local units, so they keep their size when the sprite is stretched.
        float bl = border.x / ppu, bb = border.y / ppu, br = border.z / ppu, bt = border.w / ppu;
        // Borders wider than the drawn size shrink together.
        if (bl + br > width && bl + br > 0) {
            // With width 2 and borders 3 and 1, k is 0.5 and they become 1.5 and 0.5, leaving no
            // middle column.
            const float k = width / (bl + br);
            bl *= k;
            br *= k;
        }
        if (bb + bt > height && bb + bt > 0) {
            const float k = height / (bb + bt);
            bb *= k;
            bt *= k;
        }
        // Mirrored, the picture's right border comes first.
        if (flipX_) std::swap(bl, br);
        if (flipY_) std::swap(bb, bt);
        const Rect sr = s.rect();
        const float xs[4] = {left, left + bl, left + width - br, left + width};
        const float ys[4] = {bottom, bottom + bb, bottom + height - bt, bottom + height};
        // Cut positions as fractions of the unflipped picture: a 16 pixel border on a 64 pixel
        // wide sprite gives 0.25.
        const float us[4] = {0, border.x / sr.width, 1 - border.z / sr.width, 1};
        const float vs[4] = {0, border.y / sr.height, 1 - border.w / sr.height, 1};
        for (int iy = 0; iy < 3; ++iy)
            for (int ix = 0; ix < 3; ++ix) {
                // Columns or rows without extent are skipped, such as a missing border or a middle
                // squeezed to nothing.
                if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
                // Flipped: the mirrored column or row of the picture.
                const int cx = flipX_ ? 2 - ix : ix, cy = flipY_ ? 2 - iy : iy;
                // When flipped, the left column (ix 0) takes picture column 2 and runs from us[3]
                // down to us[2], so the picture's right edge lands on the left.
                const float u0 = flipX_ ? us[cx + 1] : us[cx], u1 = flipX_ ? us[cx] : us[cx + 1];
                const float v0 = flipY_ ? vs[cy + 1] : vs[cy], v1 = flipY_ ? vs[cy] : vs[cy + 1];
                batch.AddQuad({xs[ix], ys[iy]}, {xs[ix + 1], ys[iy + 1]},
                              {uv.x + (uv.z - uv.x) * u0, uv.y + (uv.w - uv.y) * v0},
                              {uv.x + (uv.z - uv.x) * u1, uv.y + (uv.w - uv.y) * v1}, color_);
            }
    } else if (drawMode_ == SpriteDrawMode::Tiled) {
        const Vector2 tile = s.boundsSize();
        // A tile without extent would keep the loops below from advancing.
        if (tile.x <= 0 || tile.y <= 0) return;
        // The small margin keeps rounding from adding a sliver of a tile at the far edge.
        for (float y = 0; y < height - 1e-5f; y += tile.y)
            for (float x = 0; x < width - 1e-5f; x += tile.x) {
                // The last tile is cut, not squeezed: width 2.5 with tiles of 1 gives 1, 1 and
                // 0.5, and the final one shows half of the picture.
                const float w = std::min(tile.x, width - x), h = std::min(tile.y, height - y);
                batch.AddQuad({left + x, bottom + y}, {left + x + w, bottom + y + h}, {u(0), v(0)},
                              {u(w / tile.x), v(h / tile.y)}, color_);
            }
    } else {
        // Sliced mode with a borderless sprite also ends here and is stretched as a whole.
        batch.AddQuad({left, bottom}, {left + width, bottom + height}, {u(0), v(0)}, {u(1), v(1)}, color_);
    }
    out.push_back(std::move(batch));
}

} // namespace engine
