/*
 * Turns a sprite into canvas quads and triangles, answers hit tests against its alpha and reports
 * its size to layout. Setters store a value and mark the vertices dirty; PopulateMesh later reads
 * that state and picks a builder by type. Sliced and tiled drawing share one 3x3 grid and work on
 * the full rect, while simple and filled drawing go through GetDrawingRect, which may be narrower
 * or shorter to keep the sprite's shape. Radial fills are built as triangle fans by AddSector. The
 * builders take the override sprite when one is set, and pixelsPerUnit converts sprite pixels to
 * canvas units.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Tiled images never emit more quads than this; tiles grow instead.
constexpr int kMaxTiles = 10000;

// The defaults span the whole texture, which is what a missing sprite gets from SpriteUv.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

UvRect SpriteUv(const Sprite* sprite) {
    if (!sprite) return {};
    const Vector4 uv = sprite->uv();
    return {uv.x, uv.y, uv.z, uv.w};
}

// The 3x3 grid of a sliced sprite over `r`: positions and uvs of the four lines each way. A rect
// smaller than its borders shrinks them in proportion.
struct SliceGrid {
    float xs[4], ys[4], us[4], vs[4];
};

// Positions use the borders in canvas units, uvs use them in pixels over the texture size. When
// the borders shrink on screen their uvs stay put, so the whole corner art is squeezed rather than
// cropped.
SliceGrid MakeSliceGrid(const Rect& r, const Sprite& sprite, float ppu) {
    const UvRect uv = SpriteUv(&sprite);
    const Vector4 border = sprite.border(); // left, bottom, right, top in pixels
    float left = border.x / ppu, bottom = border.y / ppu, right = border.z / ppu, top = border.w / ppu;
    // With borders of 10 and 30 on a rect 20 wide, k is 0.5 and they become 5 and 15. The middle
    // column is then zero wide instead of the lines crossing. The second test keeps the division
    // away from a zero sum.
    if (left + right > r.width && left + right > 0) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // Without a texture the divisor falls back to 1, so the uv lines can still be computed.
    const float texW = sprite.texture() ? static_cast<float>(sprite.texture()->width()) : 1.0f;
    const float texH = sprite.texture() ? static_cast<float>(sprite.texture()->height()) : 1.0f;
    return {{r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()},
            {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()},
            {uv.u0, uv.u0 + border.x / texW, uv.u1 - border.z / texW, uv.u1},
            {uv.v0, uv.v0 + border.y / texH, uv.v1 - border.w / texH, uv.v1}};
}

// The grid's nine quads (eight without the centre); empty cells are left out.
void AddSliceQuads(UIMesh& mesh, const SliceGrid& g, bool withCenter, Color color) {
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!withCenter && x == 1 && y == 1) continue;
            // A side without a border gives two equal grid lines, and its cells would be quads
            // without area.
            if (g.xs[x + 1] - g.xs[x] <= 0 || g.ys[y + 1] - g.ys[y] <= 0) continue;
            mesh.AddQuad({g.xs[x], g.ys[y]}, {g.xs[x + 1], g.ys[y + 1]}, {g.us[x], g.vs[y]},
                         {g.us[x + 1], g.vs[y + 1]}, color);
        }
}

// The uv of a point of `rect`, mapping the rect onto `uv` linearly.
Vector2 UvAt(const Rect& rect, const UvRect& uv, Vector2 p) {
    // A rect without extent maps to the low uv edge instead of dividing by zero.
    const float tx = rect.width != 0 ? (p.x - rect.xMin()) / rect.width : 0;
    const float ty = rect.height != 0 ? (p.y - rect.yMin()) / rect.height : 0;
    return {uv.u0 + (uv.u1 - uv.u0) * tx, uv.v0 + (uv.v1 - uv.v0) * ty};
}

// Where a ray from `c` at `angle` (degrees) leaves the rectangle.
Vector2 RayExit(const Rect& r, Vector2 c, float angle) {
    // On both axes the ray can only leave through the side it heads for, so the smaller of the two
    // distances is the exit. From (5, 5) in a 10 by 10 rect at angle 0, dx is 1 and t is 5, which
    // gives (10, 5). Components near zero are skipped, as dividing by them would give huge
    // distances.
    const float dx = std::cos(angle * kDegToRad), dy = std::sin(angle * kDegToRad);
    float t = 1e30f;
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
    // A centre beyond the side the ray heads for gives a negative distance; the exit then
    // collapses onto the centre.
    if (t > 1e29f || t < 0) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

// The part of `r` swept from `start` by `sweep` degrees (negative: clockwise) around `c`, as a fan.
void AddSector(UIMesh& mesh, const Rect& r, const UvRect& uv, Vector2 c, float start, float sweep,
               Color color) {
    // The outline runs from the exit of the start ray, through the rect corners passed on the way,
    // to the exit of the end ray. On a square turned about its bottom left corner from 0, a sweep
    // of 45 passes no corner and gives one triangle; a sweep of 67.5 passes the top right corner
    // and gives two.
    std::vector<std::pair<float, Vector2>> rim;
    const float span = std::fabs(sweep);
    const float eps = 1e-3f;
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (const Vector2& corner : corners) {
        const Vector2 d = corner - c;
        // Radial90 turns about a corner of the rect, and that corner has no direction from itself.
        if (d.sqrMagnitude() < 1e-8f) continue;
        const float angle = std::atan2(d.y, d.x) / kDegToRad;
        // Degrees travelled from start to the corner in the sweep's own direction, wrapped into
        // 0..360. For start 180, a positive sweep and a corner at -135, the difference is -315,
        // which wraps to 45.
        float s = sweep >= 0 ? angle - start : start - angle;
        s = std::fmod(s, 360.0f);
        if (s < 0) s += 360.0f;
        // Corners lying on the start or end ray are already supplied by RayExit; the margin keeps
        // them from being added twice as slivers.
        if (s > eps && s < span - eps) rim.push_back({s, corner});
    }
    // The corners were visited in a fixed order, but the fan needs them in the order the sweep
    // meets them.
    std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vector2> points;
    points.push_back(RayExit(r, c, start));
    for (const auto& [s, p] : rim)
        points.push_back(p);
    points.push_back(RayExit(r, c, start + sweep));

    // Indices start at the current vertex count, so the fan can be appended to a mesh that already
    // holds vertices. Point i of the outline ends up at index centre + 1 + i.
    const int centre = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({{c.x, c.y, 0}, color, UvAt(r, uv, c)});
    for (const Vector2& p : points)
        mesh.vertices.push_back({{p.x, p.y, 0}, color, UvAt(r, uv, p)});
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
        // Keep the triangles counter-clockwise whatever the sweep direction.
        if (sweep >= 0)
            mesh.AddTriangle(centre, centre + 1 + i, centre + 2 + i);
        else
            mesh.AddTriangle(centre, centre + 2 + i, centre + 1 + i);
    }
}
} // namespace

// Shared by the setters that alter what is drawn. The alpha threshold setter leaves it out because
// that value is read only by the hit test.
void Image::Changed() {
    SetVerticesDirty();
}

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    Changed();
    // The preferred size comes from the sprite, so a new one can move neighbours in a layout as
    // well as change the mesh.
    if (!IsDestroyed()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Image::setOverrideSprite(std::shared_ptr<Sprite> sprite) {
    overrideSprite_ = std::move(sprite);
    Changed();
}

void Image::setType(Type type) {
    type_ = type;
    Changed();
}

void Image::setFillMethod(FillMethod method) {
    // An origin number means a different side or corner under another method, so a real change of
    // method resets it. Set the method before the origin, or the origin is lost.
    if (method != fillMethod_) fillOrigin_ = 0;
    fillMethod_ = method;
    Changed();
}

void Image::setFillOrigin(int origin) {
    fillOrigin_ = origin;
    Changed();
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
    Changed();
}

void Image::setFillClockwise(bool value) {
    fillClockwise_ = value;
    Changed();
}

void Image::setFillCenter(bool value) {
    fillCenter_ = value;
    Changed();
}

void Image::setPreserveAspect(bool value) {
    preserveAspect_ = value;
    Changed();
}

void Image::setPixelsPerUnitMultiplier(float value) {
    // The multiplier becomes part of a divisor in sliced and tiled drawing, so it is held above
    // zero.
    pixelsPerUnitMultiplier_ = std::max(0.01f, value);
    Changed();
}

// A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels
// cover 32 canvas units. Without a canvas the reference is 100, and a reference of zero or less
// yields 1 rather than a division by zero.
float Image::pixelsPerUnit() const {
    const Sprite* s = overrideSprite().get();
    const float spritePpu = s ? s->pixelsPerUnit() : Sprite::kDefaultPixelsPerUnit;
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    return reference > 0 ? spritePpu / reference : 1.0f;
}

void Image::SetNativeSize() {
    const Sprite* s = overrideSprite().get();
    if (!s) return;
    const float ppu = pixelsPerUnit();
    RectTransform& rt = rectTransform();
    // Bringing both anchors to one point makes the size delta stand for the full size rather than
    // an addition to an anchored span.
    rt.setAnchorMax(rt.anchorMin());
    rt.setSizeDelta({s->rect().width / ppu, s->rect().height / ppu});
    Changed();
}

// Shrinks one side of the rect to the sprite's proportions and shares out the freed space by the
// pivot. A 200 by 100 sprite in a 100 by 100 rect keeps the width, gets height 50, and with
// pivot.y 0.5 moves up by 25. Empty sprites and rects of zero height are returned unfitted, since
// the ratios would divide by zero.
Rect Image::GetDrawingRect() const {
    Rect r = rectTransform().rect();
    const Sprite* s = overrideSprite().get();
    if (!preserveAspect_ || !s || s->rect().height <= 0 || s->rect().width <= 0 || r.height == 0) return r;
    const float spriteRatio = s->rect().width / s->rect().height;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rectTransform().pivot();
    if (spriteRatio > rectRatio) {
        const float oldHeight = r.height;
        r.height = r.width / spriteRatio;
        r.y += (oldHeight - r.height) * pivot.y;
    } else {
        const float oldWidth = r.width;
        r.width = r.height * spriteRatio;
        r.x += (oldWidth - r.width) * pivot.x;
    }
    return r;
}

std::shared_ptr<Texture2D> Image::mainTexture() const {
    const auto& s = overrideSprite();
    return s ? s->texture() : nullptr;
}

void Image::PopulateMesh(UIMesh& mesh) const {
    const Sprite* s = overrideSprite().get();
    // Sliced without a border and tiled without a sprite have nothing to cut or repeat and fall
    // back to the simple quad. That path honours preserveAspect, which the sliced and tiled
    // builders do not read.
    switch (type_) {
    case Type::Simple:
        PopulateSimple(mesh, s);
        return;
    case Type::Sliced:
        if (s && s->hasBorder())
            PopulateSliced(mesh, *s);
        else
            PopulateSimple(mesh, s);
        return;
    case Type::Tiled:
        if (s)
            PopulateTiled(mesh, *s);
        else
            PopulateSimple(mesh, s);
        return;
    case Type::Filled:
        PopulateFilled(mesh, s);
        return;
    }
}

void Image::PopulateSimple(UIMesh& mesh, const Sprite* sprite) const {
    const Rect r = GetDrawingRect();
    const UvRect uv = SpriteUv(sprite);
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uv.u0, uv.v0}, {uv.u1, uv.v1}, color());
}

void Image::PopulateSliced(UIMesh& mesh, const Sprite& sprite) const {
    const auto grid =
        MakeSliceGrid(rectTransform().rect(), sprite, pixelsPerUnit() * pixelsPerUnitMultiplier_);
    AddSliceQuads(mesh, grid, fillCenter_, color());
}

void Image::PopulateTiled(UIMesh& mesh, const Sprite& sprite) const {
    const Rect r = rectTransform().rect();
    const Vector4 border = sprite.border();
    const float ppu = pixelsPerUnit() * pixelsPerUnitMultiplier_;
    // With a border the frame is sliced and only the middle repeats.
    const auto grid = MakeSliceGrid(r, sprite, ppu);
    // Tiles sample the middle cell's uvs, so the border art is not repeated inside the frame.
    // Without a border the inner lines coincide with the outer ones, and the middle is the whole
    // rect and the whole sprite.
    const UvRect inner{grid.us[1], grid.vs[1], grid.us[2], grid.vs[2]};
    const Rect middle = Rect::MinMax(grid.xs[1], grid.ys[1], grid.xs[2], grid.ys[2]);
    if (sprite.hasBorder()) {
        AddSliceQuads(mesh, grid, false, color());
        if (!fillCenter_) return;
    }

    // One tile is the sprite without its borders, converted to canvas units by the same factor as
    // the grid.
    float tileW = (sprite.rect().width - border.x - border.z) / ppu;
    float tileH = (sprite.rect().height - border.y - border.w) / ppu;
    if (tileW <= 0 || tileH <= 0 || middle.width <= 0 || middle.height <= 0) return;
    // Keep the quad count bounded for tiny tiles on big rects.
    const float count = std::ceil(middle.width / tileW) * std::ceil(middle.height / tileH);
    if (count > kMaxTiles) {
        // The factor applies to both sides, hence the square root. A 1000 by 1000 middle with 5 by
        // 5 tiles needs 40000 quads, so grow is 2 and 10 by 10 tiles need 10000.
        const float grow = std::sqrt(count / kMaxTiles);
        tileW *= grow;
        tileH *= grow;
    }
    // The small margin stops rounding in the running sum from adding a sliver row at the far edge.
    for (float y = middle.yMin(); y < middle.yMax() - 1e-4f; y += tileH) {
        const float y1 = std::min(y + tileH, middle.yMax());
        const float fy = (y1 - y) / tileH;
        for (float x = middle.xMin(); x < middle.xMax() - 1e-4f; x += tileW) {
            const float x1 = std::min(x + tileW, middle.xMax());
            // The last tile is cut, not squeezed: its uvs stop at the same fraction as its size. A
            // middle 25 wide with tiles of 10 ends in a tile 5 wide with fx 0.5.
            const float fx = (x1 - x) / tileW;
            mesh.AddQuad({x, y}, {x1, y1}, {inner.u0, inner.v0},
                         {inner.u0 + (inner.u1 - inner.u0) * fx, inner.v0 + (inner.v1 - inner.v0) * fy},
                         color());
        }
    }
}

void Image::PopulateFilled(UIMesh& mesh, const Sprite* sprite) const {
    if (fillAmount_ <= 0) return;
    const Rect r = GetDrawingRect();
    const UvRect uv = SpriteUv(sprite);
    // A full fill is the same quad for every method, so the cases below only deal with fractions
    // strictly between 0 and 1.
    if (fillAmount_ >= 1) {
        mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uv.u0, uv.v0}, {uv.u1, uv.v1}, color());
        return;
    }
    const float f = fillAmount_;
    switch (fillMethod_) {
    case FillMethod::Horizontal: {
        // The uvs are looked up against the full rect, so the sprite is uncovered rather than
        // stretched into the part. A rect 200 wide filled to 0.25 from the right draws its last 50
        // units with tx from 0.75 to 1. Origins other than Right count as left.
        Rect part = r;
        part.width = r.width * f;
        if (fillOrigin_ == static_cast<int>(OriginHorizontal::Right)) part.x = r.xMax() - part.width;
        const Vector2 a = UvAt(r, uv, {part.xMin(), part.yMin()}),
                      b = UvAt(r, uv, {part.xMax(), part.yMax()});
        mesh.AddQuad({part.xMin(), part.yMin()}, {part.xMax(), part.yMax()}, a, b, color());
        return;
    }
    case FillMethod::Vertical: {
        Rect part = r;
        part.height = r.height * f;
        if (fillOrigin_ == static_cast<int>(OriginVertical::Top)) part.y = r.yMax() - part.height;
        const Vector2 a = UvAt(r, uv, {part.xMin(), part.yMin()}),
                      b = UvAt(r, uv, {part.xMax(), part.yMax()});
        mesh.AddQuad({part.xMin(), part.yMin()}, {part.xMax(), part.yMax()}, a, b, color());
        return;
    }
    case FillMethod::Radial90: {
        // The sweep turns about the origin corner across its quadrant [low, low + 90].
        Vector2 c;
        // Lower end of the quadrant that faces into the rect from the chosen corner, in degrees
        // counter-clockwise from the x axis.
        float low;
        // Masking with 3 folds out-of-range origins onto the four corners, so 5 acts as 1.
        switch (fillOrigin_ & 3) {
        case 0:
            c = {r.xMin(), r.yMin()};
            low = 0;
            break; // bottom left
        case 1:
            c = {r.xMin(), r.yMax()};
            low = -90;
            break; // top left
        case 2:
            c = {r.xMax(), r.yMax()};
            low = 180;
            break; // top right
        default:
            c = {r.xMax(), r.yMin()};
            low = 90;
            break; // bottom right
        }
        // Clockwise starts at the upper end of the quadrant and turns back. From the bottom left
        // at 0.5 it covers 90 down to 45, while counter-clockwise covers 0 up to 45.
        if (fillClockwise_)
            AddSector(mesh, r, uv, c, low + 90, -90 * f, color());
        else
            AddSector(mesh, r, uv, c, low, 90 * f, color());
        return;
    }
    case FillMethod::Radial180: {
        // About the middle of the origin edge, across the half away from it.
        Vector2 c;
        // Direction pointing out of the rect through the origin edge; the fill starts a quarter
        // turn to one side of it, along the edge itself.
        float edge;
        switch (fillOrigin_ & 3) {
        case 0:
            c = {r.center().x, r.yMin()};
            edge = -90;
            break; // bottom
        case 1:
            c = {r.xMin(), r.center().y};
            edge = 180;
            break; // left
        case 2:
            c = {r.center().x, r.yMax()};
            edge = 90;
            break; // top
        default:
            c = {r.xMax(), r.center().y};
            edge = 0;
            break; // right
        }
        // For the bottom edge, clockwise starts at -180, which points left, and half a fill ends
        // at -270, straight up. Counter-clockwise starts at 0, pointing right, and reaches up from
        // the other side.
        if (fillClockwise_)
            AddSector(mesh, r, uv, c, edge - 90, -180 * f, color());
        else
            AddSector(mesh, r, uv, c, edge + 90, 180 * f, color());
        return;
    }
    case FillMethod::Radial360: {
        // Direction from the centre to the middle of the origin side. Sides 1 and 3 are right and
        // left here, the reverse of Radial180.
        float start;
        switch (fillOrigin_ & 3) {
        case 0:
            start = -90;
            break; // bottom
        case 1:
            start = 0;
            break; // right
        case 2:
            start = 90;
            break; // top
        default:
            start = 180;
            break; // left
        }
        AddSector(mesh, r, uv, r.center(), start, fillClockwise_ ? -360 * f : 360 * f, color());
        return;
    }
    }
}

// Without a threshold, a sprite or a texture there is no alpha to compare, so the point is
// accepted. Otherwise the screen point is brought into the rect's local space, mapped to a uv and
// sampled.
bool Image::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (alphaHitTestMinimumThreshold_ <= 0) return true;
    const Sprite* s = overrideSprite().get();
    if (!s || !s->texture()) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera,
                                                                  local))
        return false;
    // Testing the drawn rect makes the empty bands left by preserveAspect miss.
    const Rect r = GetDrawingRect();
    if (!r.Contains(local)) return false;
    const Vector2 uv = UvAt(r, SpriteUv(s), local);
    return s->texture()->GetPixelBilinear(uv.x, uv.y).a >= alphaHitTestMinimumThreshold_;
}

// Sliced and tiled images ask just for their two side borders, since the middle can take whatever
// width is left. Borders of 12 and 12 at 2 pixels per unit ask for 12 units.
float Image::preferredWidth() const {
    const Sprite* s = overrideSprite().get();
    if (!s) return 0;
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (s->border().x + s->border().z) / pixelsPerUnit();
    return s->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    const Sprite* s = overrideSprite().get();
    if (!s) return 0;
    // Here the border's y and w count, which are bottom and top.
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (s->border().y + s->border().w) / pixelsPerUnit();
    return s->rect().height / pixelsPerUnit();
}

} // namespace engine
