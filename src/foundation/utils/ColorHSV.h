#pragma once
// A colour as hue, saturation, value and alpha, each a fraction (hue: of a full turn, 0 red, 1/3
// green, 2/3 blue).
#include "engine/math/Color.h"

namespace foundation {

struct ColorHSV {
    float h = 0, s = 0, v = 0, a = 1;

    ColorHSV() = default;
    // Each clamped to 0..1.
    ColorHSV(float h, float s, float v, float a = 1.0f);
    // 0..255 values, divided by 255, then clamped to 0..1.
    ColorHSV(int h, int s, int v, int a = 255);
    // The hexcone conversion; alpha is taken as it is.
    explicit ColorHSV(const engine::Color& color);

    // The inverse conversion (no clamping).
    engine::Color ToColor() const;
    operator engine::Color() const { return ToColor(); }

    // Hue goes the short way round the circle; `t` is clamped; the result is opaque.
    static ColorHSV Lerp(const ColorHSV& c1, const ColorHSV& c2, float t);
    static ColorHSV Lerp(const engine::Color& c1, const engine::Color& c2, float t);
};

} // namespace foundation
