#pragma once
// Colour codes, small colour transforms, and colour setters for UI graphics, sprite renderers and
// mesh vertex colours.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "foundation/utils/ColorHSV.h"

namespace engine {
class Component;
class Graphic;
class MeshFilter;
class SpriteRenderer;
} // namespace engine

namespace foundation {

// "RRGGBB" or "RRGGBBAA" in either letter case; every "0x" and "#" is removed first. Throws
// std::invalid_argument for fewer than six digits or a pair that is not hexadecimal.
engine::Color HexToColor(std::string_view hex);
// Upper-case "RRGGBB", no alpha.
std::string ColorToHex(engine::Color32 color);
// 0xRRGGBBAA.
engine::Color ToColor(std::uint32_t colorCode);
engine::Color ToColor(std::int32_t colorCode);

engine::Color ChangeAlpha(engine::Color color, float alpha);
// The red, green and blue of `newColor` with the alpha of `color`.
engine::Color ChangeColor(engine::Color color, engine::Color newColor);
engine::Color Opaque(engine::Color color);
engine::Color Invert(engine::Color color);
// Red + green + blue no more than the smallest positive float.
bool IsApproximatelyBlack(engine::Color color);
// Red, green and blue each at least 1 less the smallest positive float.
bool IsApproximatelyWhite(engine::Color color);
// Towards black for a negative factor (each channel times 1 + factor), towards white otherwise (each
// channel moves that fraction of the way to 1). Alpha is kept.
engine::Color ChangeColorBrightness(engine::Color color, float correctionFactor);

// The colour's HSV form with one part replaced.
ColorHSV H(engine::Color color, float h);
ColorHSV S(engine::Color color, float s);
ColorHSV V(engine::Color color, float v);

void SetAlpha(engine::Graphic& graphic, float a);
void SetAlpha(engine::SpriteRenderer& renderer, float a);
// The colour's value (brightness) or saturation replaced, through its HSV form.
void SetColorV(engine::Graphic& graphic, float v);
void SetColorV(engine::SpriteRenderer& renderer, float v);
void SetColorS(engine::Graphic& graphic, float s);
void SetColorS(engine::SpriteRenderer& renderer, float s);

// Every vertex colour of the mesh of the component's object becomes `color` (a colour list is made
// when the mesh has none). Nothing happens without a mesh filter or a mesh.
void ChangeMeshColor(const engine::Component& component, engine::Color color);
void ChangeMeshColor(const engine::Component& component, engine::Color32 color);
void ChangeMeshColor(const engine::Component& component, std::uint32_t colorCode);
// The first vertex colour; opaque white without a filter, a mesh or vertex colours.
engine::Color GetMeshColor(const engine::MeshFilter* meshFilter);

} // namespace foundation
