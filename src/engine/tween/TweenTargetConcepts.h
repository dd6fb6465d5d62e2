#pragma once
// The accessors the shortcut headers look for on their targets, named as the engine's objects name
// them (value() and setValue(v)). A type gets a shortcut by having the pair.
#include <concepts>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

template <typename T>
concept HasAnchoredPosition = requires(T& t, Vector2 v) {
    { t.anchoredPosition() } -> std::convertible_to<Vector2>;
    t.setAnchoredPosition(v);
};

template <typename T>
concept HasSizeDelta = requires(T& t, Vector2 v) {
    { t.sizeDelta() } -> std::convertible_to<Vector2>;
    t.setSizeDelta(v);
};

// A group opacity (canvas group).
template <typename T>
concept HasAlpha = requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.setAlpha(a);
};

// A tinted graphic (image, text, sprite).
template <typename T>
concept HasColor = requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.setColor(c);
};

template <typename T>
concept HasFillAmount = requires(T& t, float f) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.setFillAmount(f);
};

template <typename T>
concept HasCharacterSpacing = requires(T& t, float s) {
    { t.characterSpacing() } -> std::convertible_to<float>;
    t.setCharacterSpacing(s);
};

// An audio source.
template <typename T>
concept HasVolume = requires(T& t, float v) {
    { t.volume() } -> std::convertible_to<float>;
    t.setVolume(v);
};

template <typename T>
concept HasPitch = requires(T& t, float p) {
    { t.pitch() } -> std::convertible_to<float>;
    t.setPitch(p);
};

// A material's named float property.
template <typename T>
concept HasFloatProperties = requires(T& t, const std::string& name, float v) {
    { t.GetFloat(name) } -> std::convertible_to<float>;
    t.SetFloat(name, v);
};

} // namespace engine
