#pragma once
// Edit distance for word choice, and small text helpers: markup tags of the text renderer,
// white-space removal and URL escaping.
#include <concepts>
#include <string>
#include <string_view>

namespace foundation {

// Levenshtein distance (insert, delete, substitute, each costing 1) over 16-bit text units;
// characters compare exactly, so case matters.
int GetDistance(std::u16string_view string1, std::u16string_view string2);
// The same for UTF-8 texts, measured in 16-bit units after conversion.
int GetDistance(std::string_view string1, std::string_view string2);

// Removes every white-space character: ASCII spaces, tabs, line breaks, vertical tab, form feed,
// next-line and every Unicode space or line/paragraph separator.
std::string RemoveAllWhiteSpaces(std::string_view str);

// Percent-encodes UTF-8 for a URL: letters, digits and "-_.~" stay, a space becomes "%20".
std::string EscapeURL(std::string_view url);

std::string ToBold(std::string_view str);
std::string ToItalic(std::string_view str);
// `clr` is a colour name ("red") or code ("#FF0000").
std::string ToColor(std::string_view str, std::string_view clr);
std::string ToSize(std::string_view str, int size);

// Any colour value with float channels r, g, b, a in 0..1.
template <typename C>
concept RgbaColor = requires(const C& c) {
    { c.r } -> std::convertible_to<float>;
    { c.g } -> std::convertible_to<float>;
    { c.b } -> std::convertible_to<float>;
    { c.a } -> std::convertible_to<float>;
};

namespace detail {
std::string ColorTag(std::string_view str, float r, float g, float b, float a);
}

// Written with the colour's eight-digit code, RRGGBBAA in upper case.
template <RgbaColor C> std::string ToColor(std::string_view str, const C& clr) {
    return detail::ColorTag(str, static_cast<float>(clr.r), static_cast<float>(clr.g),
                            static_cast<float>(clr.b), static_cast<float>(clr.a));
}

} // namespace foundation
