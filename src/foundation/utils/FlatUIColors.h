/*
 * Gives fixed colours names as compile-time constants, each built from its red, green and blue
 * bytes, so that callers need not repeat the numbers.
 */
#pragma once
// The flat UI palette: twenty opaque colours.
#include "engine/math/Color.h"

namespace foundation {

// Used through the type name, with no instance. A static constexpr member is implicitly inline, so
// this header can be included by many sources without a separate definition.
struct FlatUIColors {
    static constexpr engine::Color Turquoise = engine::Color::FromBytes(0x1A, 0xBC, 0x9C);
    static constexpr engine::Color Emerald = engine::Color::FromBytes(0x2E, 0xCC, 0x71);
    static constexpr engine::Color PeterRiver = engine::Color::FromBytes(0x34, 0x98, 0xDB);
    static constexpr engine::Color Amethyst = engine::Color::FromBytes(0x9B, 0x59, 0xB6);
    static constexpr engine::Color WetAsphalt = engine::Color::FromBytes(0x34, 0x49, 0x5E);
    // From here to MidnightBlue, the five entries follow the first five in the same order, each
    // darker in all three channels: GreenSea 0x16, 0xA0, 0x85 against Turquoise 0x1A, 0xBC, 0x9C.
    static constexpr engine::Color GreenSea = engine::Color::FromBytes(0x16, 0xA0, 0x85);
    static constexpr engine::Color Nephritis = engine::Color::FromBytes(0x27, 0xAE, 0x60);
    static constexpr engine::Color BelizeHole = engine::Color::FromBytes(0x29, 0x80, 0xB9);
    static constexpr engine::Color Wisteria = engine::Color::FromBytes(0x8E, 0x44, 0xAD);
    static constexpr engine::Color MidnightBlue = engine::Color::FromBytes(0x2C, 0x3E, 0x50);
    static constexpr engine::Color SunFlower = engine::Color::FromBytes(0xF1, 0xC4, 0x0F);
    static constexpr engine::Color Carrot = engine::Color::FromBytes(0xE6, 0x7E, 0x22);
    static constexpr engine::Color Alizarin = engine::Color::FromBytes(0xE7, 0x4C, 0x3C);
    static constexpr engine::Color Clouds = engine::Color::FromBytes(0xEC, 0xF0, 0xF1);
    static constexpr engine::Color Concrete = engine::Color::FromBytes(0x95, 0xA5, 0xA6);
    // The last five pair up with SunFlower to Concrete in the same way, except that Orange is
    // lower than SunFlower in green only.
    static constexpr engine::Color Orange = engine::Color::FromBytes(0xF3, 0x9C, 0x12);
    static constexpr engine::Color Pumpkin = engine::Color::FromBytes(0xD3, 0x54, 0x00);
    static constexpr engine::Color Pomegranate = engine::Color::FromBytes(0xC0, 0x39, 0x2B);
    static constexpr engine::Color Silver = engine::Color::FromBytes(0xBD, 0xC3, 0xC7);
    static constexpr engine::Color Asbestos = engine::Color::FromBytes(0x7F, 0x8C, 0x8D);
};

} // namespace foundation
