#pragma once
// A 2D affine map with a separate depth axis: the xy plane gets any linear map (rotation, scale, the
// skew a rotated child of a non-uniformly scaled parent ends up with) plus a translation; z is scaled
// and moved on its own. Enough for a 2D game whose cameras and canvases sit at different depths.
//   x' = a x + c y + tx
//   y' = b x + d y + ty
//   z' = sz z + tz
#include <cmath>
#include <numbers>

#include "engine/math/Vector.h"

namespace engine {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1; // columns: image of the x axis (a, b), of the y axis (c, d)
    float tx = 0, ty = 0;
    float sz = 1, tz = 0;

    static constexpr Affine2D Identity() { return {}; }

    // Scale, then rotate about z (degrees, counter-clockwise), then translate.
    static Affine2D TRS(Vector3 translation, float rotationZDegrees, Vector3 scale) {
        const float r = rotationZDegrees * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        Affine2D m;
        m.a = cs * scale.x;
        m.b = sn * scale.x;
        m.c = -sn * scale.y;
        m.d = cs * scale.y;
        m.tx = translation.x;
        m.ty = translation.y;
        m.sz = scale.z;
        m.tz = translation.z;
        return m;
    }

    // (this * o)(p) = this(o(p)): `o` applies first.
    constexpr Affine2D operator*(const Affine2D& o) const {
        Affine2D m;
        m.a = a * o.a + c * o.b;
        m.b = b * o.a + d * o.b;
        m.c = a * o.c + c * o.d;
        m.d = b * o.c + d * o.d;
        m.tx = a * o.tx + c * o.ty + tx;
        m.ty = b * o.tx + d * o.ty + ty;
        m.sz = sz * o.sz;
        m.tz = sz * o.tz + tz;
        return m;
    }

    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz};
    }
    constexpr Vector2 MultiplyPoint(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // Without the translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {a * v.x + c * v.y, b * v.x + d * v.y, sz * v.z};
    }

    constexpr float determinant() const { return a * d - b * c; }
    constexpr bool operator==(const Affine2D&) const = default;

    // A singular map (a zero scale) inverts to the identity of its translation, so callers get
    // finite numbers rather than infinities.
    Affine2D Inverse() const {
        Affine2D m;
        const float det = determinant();
        if (std::fabs(det) > 1e-12f) {
            const float inv = 1.0f / det;
            m.a = d * inv;
            m.b = -b * inv;
            m.c = -c * inv;
            m.d = a * inv;
        }
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
        m.sz = std::fabs(sz) > 1e-12f ? 1.0f / sz : 1.0f;
        m.tz = -m.sz * tz;
        return m;
    }
};

} // namespace engine
