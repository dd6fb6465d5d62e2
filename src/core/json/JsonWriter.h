#pragma once
// Writing typed values as JSON, the counterpart of ReadJsonValue (JsonReader.h): what is written
// reads back into the same value. A record opts in with a free function next to it, found by
// argument-dependent lookup: core::Json ToJson(const Record&) (usually MembersToJson, JsonMembers.h).
//
// Integers stay integers (64-bit ones too) and doubles stay doubles; a float is written as its
// shortest text (0.1f as 0.1, see JsonNumberFromFloat); enums as their underlying integer; an empty
// optional as null; lists as arrays and string-keyed maps as objects, element by element.
#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/json/Json.h"
#include "core/json/JsonReader.h"

namespace core {

template <typename T>
concept JsonWritableRecord = requires(const T& value) {
    { ToJson(value) } -> std::convertible_to<Json>;
};

template <typename T> Json ToJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return JsonNumberFromFloat(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (JsonWritableRecord<T>) {
        return ToJson(value);
    } else if constexpr (json_detail::IsOptional<T>::value) {
        return value ? ToJsonValue(*value) : Json(nullptr);
    } else if constexpr (json_detail::IsVector<T>::value) {
        Json out = Json::array();
        for (const auto& element : value)
            out.push_back(ToJsonValue(element));
        return out;
    } else if constexpr (json_detail::IsStringMap<T>::value) {
        Json out = Json::object();
        for (const auto& [key, element] : value)
            out[key] = ToJsonValue(element);
        return out;
    } else {
        static_assert(sizeof(T) == 0, "no JSON writing for this type: give it a core::Json ToJson(const T&)");
        return nullptr;
    }
}

} // namespace core
