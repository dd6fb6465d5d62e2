#pragma once
// Reading typed records from JSON: defaults first, then every member that is present overrides.
// A record opts in with a free function next to it (found by argument-dependent lookup):
//
//     void ReadJson(const core::JsonReader& reader, LevelBase& level) {
//         reader.Read("id", level.id);
//         reader.Read("rows", level.rows);
//     }
//
// Rules: a missing member or a null keeps the field; a member of the wrong type keeps the field and logs
// one warning naming the member (never its value); lists and maps are replaced as a whole, never merged,
// and a list with one unreadable element keeps the old list; a nested record is populated in place,
// member by member. Integers accept integer JSON within range (and doubles with a whole value); floats
// accept any number; bools only true/false; strings only strings; enums their underlying integer.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/json/Json.h"

namespace core {

class JsonReader;

template <typename T>
concept JsonRecord = requires(const JsonReader& reader, T& value) {
    ReadJson(reader, value);
};

namespace json_detail {
void LogWrongType(std::string_view path, const Json& value, std::string_view expected);
void LogOutOfRange(std::string_view path, std::string_view expected);
std::string Join(std::string_view context, std::string_view name);
std::string Index(std::string_view context, std::size_t index);

template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T> struct IsStringMap : std::false_type {};
template <typename T, typename C, typename A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};

template <typename I>
bool ReadInteger(const Json& value, I& out, std::string_view path, const char* expected) {
    using Limits = std::numeric_limits<I>;
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Limits::max())) {
            LogOutOfRange(path, expected);
            return false;
        }
        out = static_cast<I>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())) {
                LogOutOfRange(path, expected);
                return false;
            }
        } else if (v < static_cast<std::int64_t>(Limits::min()) ||
                   v > static_cast<std::int64_t>(Limits::max())) {
            LogOutOfRange(path, expected);
            return false;
        }
        out = static_cast<I>(v);
        return true;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Bounds as doubles: max() of 64-bit types rounds up to 2^63 / 2^64, which is out of range.
        const double low = static_cast<double>(Limits::min());
        const double high = static_cast<double>(Limits::max());
        const bool tooHigh = sizeof(I) >= 8 ? d >= high : d > high;
        if (!std::isfinite(d) || std::trunc(d) != d || d < low || tooHigh) {
            LogOutOfRange(path, expected);
            return false;
        }
        out = static_cast<I>(d);
        return true;
    }
    LogWrongType(path, value, expected);
    return false;
}
} // namespace json_detail

// Reads `value` into `out`. Returns false and leaves `out` unchanged when the value does not fit
// (a record is still populated member by member and returns true whenever `value` is an object).
template <typename T> bool ReadJsonValue(const Json& value, T& out, std::string_view path);

class JsonReader {
public:
    // `context` names the record in log lines ("LevelBase", "Settings.store").
    JsonReader(const Json& object, std::string context) : object_(object), context_(std::move(context)) {}

    const Json& json() const { return object_; }
    const std::string& context() const { return context_; }
    bool Has(std::string_view name) const { return object_.is_object() && object_.contains(name); }

    // Assigns `field` from the member `name` when present, not null and of a compatible type.
    // Returns true when the field was assigned (or, for a record, populated).
    template <typename T> bool Read(std::string_view name, T& field) const {
        if (!object_.is_object()) return false;
        auto it = object_.find(name);
        if (it == object_.end()) return false;
        if (it->is_null() && !json_detail::IsOptional<T>::value) return false;
        return ReadJsonValue(*it, field, json_detail::Join(context_, name));
    }

private:
    const Json& object_;
    std::string context_;
};

template <typename T> bool ReadJsonValue(const Json& value, T& out, std::string_view path) {
    using json_detail::LogWrongType;
    if constexpr (std::is_same_v<T, Json>) {
        out = value;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            LogWrongType(path, value, "boolean");
            return false;
        }
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return json_detail::ReadInteger(value, out, path, "integer");
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!json_detail::ReadInteger(value, raw, path, "enumeration value")) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) {
            LogWrongType(path, value, "number");
            return false;
        }
        out = static_cast<T>(value.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            LogWrongType(path, value, "string");
            return false;
        }
        out = value.get<std::string>();
        return true;
    } else if constexpr (json_detail::IsOptional<T>::value) {
        if (value.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type inner = out ? *out : typename T::value_type{};
        if (!ReadJsonValue(value, inner, path)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (json_detail::IsVector<T>::value) {
        if (!value.is_array()) {
            LogWrongType(path, value, "list");
            return false;
        }
        T list;
        list.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type element{};
            const Json& item = value[i];
            if (!item.is_null() && !ReadJsonValue(item, element, json_detail::Index(path, i))) return false;
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    } else if constexpr (json_detail::IsStringMap<T>::value) {
        if (!value.is_object()) {
            LogWrongType(path, value, "object");
            return false;
        }
        T map;
        for (auto it = value.begin(); it != value.end(); ++it) {
            typename T::mapped_type element{};
            if (!it->is_null() && !ReadJsonValue(*it, element, json_detail::Join(path, it.key())))
                return false;
            map.insert_or_assign(it.key(), std::move(element));
        }
        out = std::move(map);
        return true;
    } else if constexpr (JsonRecord<T>) {
        if (!value.is_object()) {
            LogWrongType(path, value, "object");
            return false;
        }
        ReadJson(JsonReader(value, std::string(path)), out);
        return true;
    } else {
        static_assert(sizeof(T) == 0,
                      "no JSON reading for this type: give it a ReadJson(const JsonReader&, T&)");
        return false;
    }
}

// Reads the member `name` of `object` into `field` (see JsonReader::Read).
template <typename T>
bool Read(const Json& object, std::string_view name, T& field, std::string_view context = "json") {
    return JsonReader(object, std::string(context)).Read(name, field);
}

// Populates `record` from `value`: the record's own values are the defaults.
template <JsonRecord T> bool Populate(const Json& value, T& record, std::string_view context) {
    return ReadJsonValue(value, record, context);
}

// A record built from its defaults and then from `value`.
template <JsonRecord T> T FromJson(const Json& value, std::string_view context) {
    T record{};
    Populate(value, record, context);
    return record;
}

} // namespace core
