/*
 * Converts colours between RGB and HSV and blends them in HSV. The blend of two RGB colours
 * converts both ends and hands them to the HSV blend, whose result passes through the clamping
 * constructor. The fields are public and may be set past that clamp, so the way back to RGB wraps
 * the hue itself.
 */
#include "foundation/utils/ColorHSV.h"

#include <algorithm>
#include <cmath>

namespace foundation {
using engine::Color;

namespace {
float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}
} // namespace

ColorHSV::ColorHSV(float h_, float s_, float v_, float a_)
    : h(Clamp01(h_)), s(Clamp01(s_)), v(Clamp01(v_)), a(Clamp01(a_)) {}

ColorHSV::ColorHSV(int h_, int s_, int v_, int a_)
    : ColorHSV(h_ / 255.0f, s_ / 255.0f, v_ / 255.0f, a_ / 255.0f) {}

ColorHSV::ColorHSV(const Color& c) : a(c.a) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    v = max;
    s = max != 0 ? delta / max : 0;
    if (delta == 0) {
        h = 0;
        return;
    }
    float sixths;
    if (max == c.r)
        sixths = (c.g - c.b) / delta;
    else if (max == c.g)
        sixths = 2 + (c.b - c.r) / delta;
    else
        sixths = 4 + (c.r - c.g) / delta;
    h = sixths / 6;
    // Only the red branch can go negative: (1, 0, 0.5) gives -0.5 sixths, hue -0.083, which wraps
    // to 0.917.
    if (h < 0) h += 1;
}

Color ColorHSV::ToColor() const {
    if (s == 0) return {v, v, v, a};
    const float scaled = (h - std::floor(h)) * 6;
    // A tiny negative hue can round to a full turn, making `scaled` 6; the remainder brings it
    // back to sector 0.
    const int sector = static_cast<int>(std::floor(scaled)) % 6;
    const float f = scaled - std::floor(scaled);
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    switch (sector) {
    case 0:
        return {v, t, p, a};
    case 1:
        return {q, v, p, a};
    case 2:
        return {p, v, t, a};
    case 3:
        return {p, q, v, a};
    case 4:
        return {t, p, v, a};
    default:
        return {v, p, q, a};
    }
}

ColorHSV ColorHSV::Lerp(const ColorHSV& c1, const ColorHSV& c2, float t) {
    t = Clamp01(t);
    float h1 = c1.h, h2 = c2.h;
    // From 0.9 to 0.1 the direct way is 0.8 and the way through 1 is 0.2, so the end becomes 1.1
    // and halfway is 1.0, wrapped to 0.
    if (h1 < h2 && h2 - h1 > h1 + 1 - h2)
        h1 += 1;
    else if (h1 >= h2 && h1 - h2 > h2 + 1 - h1)
        h2 += 1;
    float hue = h1 + (h2 - h1) * t;
    hue -= std::floor(hue);
    return {hue, c1.s + (c2.s - c1.s) * t, c1.v + (c2.v - c1.v) * t, 1.0f};
}

ColorHSV ColorHSV::Lerp(const Color& c1, const Color& c2, float t) {
    return Lerp(ColorHSV(c1), ColorHSV(c2), t);
}

} // namespace foundation
