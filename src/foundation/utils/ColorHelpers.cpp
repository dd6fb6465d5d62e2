/*
 * Parses and prints colour codes, derives new colours from old ones, and writes colours to
 * graphics, sprites and mesh vertices. The pure functions return a new colour, while the setters
 * read the target's present colour, change one part and store the result. Brightness and
 * saturation setters make that trip through ColorHSV. The mesh overloads turn their argument into
 * a Color and end in one function that rewrites the whole vertex list.
 */
#include "foundation/utils/ColorHelpers.h"

#include <limits>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/mesh/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace foundation {
using engine::Color;
using engine::Color32;

namespace {
// The smallest positive float, the platform's epsilon for colour tests.
constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller ensures that `at + 1` is inside the text. "80" gives 8 * 16 + 0 = 128, about 0.502.
float HexByte(const std::string& text, std::size_t at) {
    const int hi = HexDigit(text[at]);
    const int lo = HexDigit(text[at + 1]);
    if (hi < 0 || lo < 0)
        throw std::invalid_argument(fmt::format("\"{}\" is not a hexadecimal colour code", text));
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}

void RemoveAll(std::string& text, std::string_view what) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

// Works for any target with color() and setColor(); the member pointer picks the HSV field. Alpha
// survives the round trip. A grey has hue 0, so giving it saturation tints it red, and black stays
// black whatever its saturation.
template <typename Target> void SetColorPart(Target& target, float value, float ColorHSV::*part) {
    ColorHSV hsv(target.color());
    hsv.*part = value;
    target.setColor(hsv.ToColor());
}
} // namespace

Color HexToColor(std::string_view hex) {
    std::string text(hex);
    RemoveAll(text, "0x");
    RemoveAll(text, "#");
    // The length is tested after the prefixes are gone, so "#FFF" counts as three digits. This
    // also keeps the three HexByte reads below in bounds.
    if (text.size() < 6)
        throw std::invalid_argument(fmt::format("\"{}\" is too short for a colour code", std::string(hex)));
    // Alpha is read at exactly eight digits. With seven, or more than eight, the colour is opaque
    // and the extra characters are ignored.
    const float alpha = text.size() == 8 ? HexByte(text, 6) : 1.0f;
    return {HexByte(text, 0), HexByte(text, 2), HexByte(text, 4), alpha};
}

std::string ColorToHex(Color32 color) {
    return fmt::format("{:02X}{:02X}{:02X}", color.r, color.g, color.b);
}

Color ToColor(std::uint32_t code) {
    // The highest byte is red: 0xFF8000FF gives 1, 0.502, 0 and alpha 1.
    auto byte = [code](int shift) { return static_cast<float>((code >> shift) & 0xFFu) / 255.0f; };
    return {byte(24), byte(16), byte(8), byte(0)};
}

Color ToColor(std::int32_t colorCode) {
    // The cast keeps the bit pattern, so -1 becomes 0xFFFFFFFF, opaque white.
    return ToColor(static_cast<std::uint32_t>(colorCode));
}

Color ChangeAlpha(Color color, float alpha) {
    return color.WithAlpha(alpha);
}

Color ChangeColor(Color color, Color newColor) {
    return newColor.WithAlpha(color.a);
}

Color Opaque(Color color) {
    return color.WithAlpha(1);
}

Color Invert(Color color) {
    return {1 - color.r, 1 - color.g, 1 - color.b, color.a};
}

bool IsApproximatelyBlack(Color color) {
    return color.r + color.g + color.b <= kSmallestFloat;
}

bool IsApproximatelyWhite(Color color) {
    // In float this difference rounds to exactly 1, so a channel of 0.999 does not pass.
    const float threshold = 1 - kSmallestFloat;
    return color.r >= threshold && color.g >= threshold && color.b >= threshold;
}

// A channel of 0.8 becomes 0.4 with factor -0.5 and 0.9 with factor 0.5. Nothing is clamped, so
// factors outside -1..1 can push channels out of range.
Color ChangeColorBrightness(Color color, float correctionFactor) {
    auto adjust = [correctionFactor](float c) {
        return correctionFactor < 0 ? c * (1 + correctionFactor) : c + (1 - c) * correctionFactor;
    };
    return {adjust(color.r), adjust(color.g), adjust(color.b), color.a};
}

ColorHSV H(Color color, float h) {
    ColorHSV hsv(color);
    // Assigned past the constructor's clamp; ToColor wraps a hue of 1.25 to 0.25. On a grey the
    // new hue does not show, since saturation is 0.
    hsv.h = h;
    return hsv;
}

ColorHSV S(Color color, float s) {
    ColorHSV hsv(color);
    hsv.s = s;
    return hsv;
}

ColorHSV V(Color color, float v) {
    ColorHSV hsv(color);
    hsv.v = v;
    return hsv;
}

void SetAlpha(engine::Graphic& graphic, float a) {
    graphic.setColor(graphic.color().WithAlpha(a));
}

void SetAlpha(engine::SpriteRenderer& renderer, float a) {
    renderer.setColor(renderer.color().WithAlpha(a));
}

void SetColorV(engine::Graphic& graphic, float v) {
    SetColorPart(graphic, v, &ColorHSV::v);
}

void SetColorV(engine::SpriteRenderer& renderer, float v) {
    SetColorPart(renderer, v, &ColorHSV::v);
}

void SetColorS(engine::Graphic& graphic, float s) {
    SetColorPart(graphic, s, &ColorHSV::s);
}

void SetColorS(engine::SpriteRenderer& renderer, float s) {
    SetColorPart(renderer, s, &ColorHSV::s);
}

void ChangeMeshColor(const engine::Component& component, Color color) {
    const auto* filter = component.GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh()) return;
    engine::Mesh& mesh = *filter->mesh();
    std::vector<Color> colors = mesh.colors();
    // A mesh without colours gets one entry for each vertex, so the list matches the vertices.
    if (colors.empty()) colors.resize(mesh.vertices().size());
    for (Color& c : colors)
        c = color;
    // The loop changed a local copy; the mesh takes the new colours only through this call.
    mesh.setColors(std::move(colors));
}

void ChangeMeshColor(const engine::Component& component, Color32 color) {
    ChangeMeshColor(component, color.ToColor());
}

void ChangeMeshColor(const engine::Component& component, std::uint32_t colorCode) {
    ChangeMeshColor(component, ToColor(colorCode));
}

Color GetMeshColor(const engine::MeshFilter* meshFilter) {
    // The tests run left to right, so each pointer is checked before use and front() is not
    // reached on an empty list.
    if (!meshFilter || !meshFilter->mesh() || meshFilter->mesh()->colors().empty()) return Color::white();
    return meshFilter->mesh()->colors().front();
}

} // namespace foundation
