#pragma once
// Sprites drawn from code so the game needs no art files: rounded rectangles, circles, rings and
// gradients, with anti-aliased edges (coverage over about one pixel). Shapes are white unless a
// colour is given, so an image's colour tints them. Rounded shapes carry a nine-slice border equal
// to their corner radius, so a Sliced image stretches them without bending the corners.
#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"

namespace engine {

enum class GradientDirection { Vertical, Horizontal };

struct ShapeSprites {
    // Coverage of a pixel whose centre lies `distance` inside the shape's edge (negative: outside):
    // 0.5 on the edge, 1 half a pixel inside, 0 half a pixel outside.
    static float EdgeCoverage(float distance);

    // Texture makers (pixels applied).
    static std::shared_ptr<Texture2D> RoundedRectTexture(int width, int height, float radius,
                                                         Color color = Color::white());
    static std::shared_ptr<Texture2D> CircleTexture(int diameter, Color color = Color::white());
    // A ring: a circle outline of the given thickness in pixels.
    static std::shared_ptr<Texture2D> RingTexture(int diameter, float thickness,
                                                  Color color = Color::white());
    // A rounded-rectangle outline of the given thickness in pixels.
    static std::shared_ptr<Texture2D> RoundedRectOutlineTexture(int width, int height, float radius,
                                                                float thickness,
                                                                Color color = Color::white());
    // Vertical: `from` at the bottom row to `to` at the top row. Horizontal: left to right.
    static std::shared_ptr<Texture2D>
    GradientTexture(int width, int height, Color from, Color to,
                    GradientDirection direction = GradientDirection::Vertical);

    // Sprites over those textures (pivot centred, 100 pixels per unit). Sprites of the same shape share
    // one texture: a call with the arguments of a sprite still held elsewhere returns that sprite, so
    // their pixels must not be changed (take a texture from the makers above for that).
    static std::shared_ptr<Sprite> RoundedRect(int width, int height, float radius,
                                               Color color = Color::white());
    static std::shared_ptr<Sprite> Circle(int diameter, Color color = Color::white());
    static std::shared_ptr<Sprite> Ring(int diameter, float thickness, Color color = Color::white());
    static std::shared_ptr<Sprite> RoundedRectOutline(int width, int height, float radius, float thickness,
                                                      Color color = Color::white());
    static std::shared_ptr<Sprite> Gradient(int width, int height, Color from, Color to,
                                            GradientDirection direction = GradientDirection::Vertical);
    // A 4 x 4 white square, the stand-in for "no sprite" where a texture is needed.
    static std::shared_ptr<Sprite> WhiteSquare();
};

} // namespace engine
