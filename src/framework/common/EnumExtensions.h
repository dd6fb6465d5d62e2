#pragma once
// Stepping through an enumeration's members and reading their numbers and display names.
//
// An enumeration takes part by declaring, next to it (found by argument-dependent lookup):
//   auto EnumMembers(MyEnum) -> a range of every member, e.g. std::array<MyEnum, 3>{...};
//   const char* InspectorName(MyEnum)  (optional) -> the member's display name, nullptr when it has none;
//   const char* ToString(MyEnum)       (optional) -> the member's name, used in error texts.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

namespace framework::EnumExtensions {

template <typename T>
concept ListedEnum = std::is_enum_v<T> && requires(T value) {
    {EnumMembers(value)};
};

template <typename T>
concept NamedForInspector = std::is_enum_v<T> && requires(T value) {
    { InspectorName(value) } -> std::convertible_to<const char*>;
};

namespace detail {
template <ListedEnum T> std::vector<T> SortedMembers() {
    const auto listed = EnumMembers(T{});
    std::vector<T> members(std::begin(listed), std::end(listed));
    std::stable_sort(members.begin(), members.end(), [](T a, T b) {
        return static_cast<std::underlying_type_t<T>>(a) < static_cast<std::underlying_type_t<T>>(b);
    });
    return members;
}

template <typename T> std::string ValueText(T value) {
    if constexpr (requires {
                      { ToString(value) } -> std::convertible_to<const char*>;
                  }) {
        if (const char* name = ToString(value); name != nullptr && *name != '\0') return name;
    }
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<T>>(value)));
}
} // namespace detail

// The member after `value` in the order of their numbers, wrapping from the last to the first. A value
// that is no member counts as standing before the first.
template <ListedEnum T> T Next(T value) {
    const auto members = detail::SortedMembers<T>();
    if (members.empty()) return value;
    const auto it = std::find(members.begin(), members.end(), value);
    if (it == members.end()) return members.front();
    const auto next = it + 1;
    return next == members.end() ? members.front() : *next;
}

// The member before `value`, wrapping from the first to the last (also for a value that is no member).
template <ListedEnum T> T Previous(T value) {
    const auto members = detail::SortedMembers<T>();
    if (members.empty()) return value;
    const auto it = std::find(members.begin(), members.end(), value);
    if (it == members.end() || it == members.begin()) return members.back();
    return *(it - 1);
}

template <typename T>
requires std::is_enum_v<T> std::uint8_t ToByte(T value) {
    if constexpr (std::is_same_v<std::underlying_type_t<T>, std::uint8_t>)
        return static_cast<std::uint8_t>(value);
    else
        throw std::invalid_argument("Underlying type of enum value isn't byte.");
}

template <typename T>
requires std::is_enum_v<T>
char16_t ToChar(T value) {
    if constexpr (std::is_same_v<std::underlying_type_t<T>, char16_t>)
        return static_cast<char16_t>(value);
    else
        throw std::invalid_argument("Underlying type of enum value isn't char.");
}

template <typename T>
requires std::is_enum_v<T> std::int32_t ToInt(T value) {
    if constexpr (std::is_same_v<std::underlying_type_t<T>, std::int32_t>)
        return static_cast<std::int32_t>(value);
    else
        throw std::invalid_argument("Underlying type of enum value isn't int.");
}

// The display name the member declares; a member without one is an error.
template <typename T>
requires std::is_enum_v<T> std::string GetInspectorName(T value) {
    if constexpr (NamedForInspector<T>) {
        if (const char* name = InspectorName(value); name != nullptr) return name;
    }
    throw std::logic_error(
        fmt::format("No attributes where found on the enum value {0}.", detail::ValueText(value)));
}

} // namespace framework::EnumExtensions
