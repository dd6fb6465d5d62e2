#pragma once
// A record's JSON members listed once: the same list reads and writes the record, so a member name
// cannot drift between the two directions.
//
//     constexpr auto kItem = JsonMembers(Member("key", &Item::key), Member("value", &Item::value));
//     void ReadJson(const core::JsonReader& r, Item& v) { ReadMembers(r, v, kItem); }
//     core::Json ToJson(const Item& v) { return MembersToJson(v, kItem); }
//
// Writing: enums as their numbers, records and lists of records through their ToJson, the rest as is.
#include <concepts>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/json/Json.h"
#include "core/json/JsonReader.h"
#include "foundation/config/JsonText.h"

namespace foundation {

template <typename Record, typename Field> struct JsonMember {
    const char* name;
    Field Record::*field;
};

template <typename Record, typename Field>
constexpr JsonMember<Record, Field> Member(const char* name, Field Record::*field) {
    return {name, field};
}

template <typename... Members> constexpr std::tuple<Members...> JsonMembers(Members... members) {
    return {members...};
}

namespace json_members_detail {

template <typename T>
concept HasToJson = requires(const T& value) {
    { ToJson(value) } -> std::same_as<core::Json>;
};

template <typename T> struct IsRecordList : std::false_type {};
template <HasToJson T> struct IsRecordList<std::vector<T>> : std::true_type {};

template <typename T> core::Json MemberJson(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (HasToJson<T>) {
        return ToJson(value);
    } else if constexpr (IsRecordList<T>::value) {
        return ListToJson(value);
    } else {
        return value;
    }
}

} // namespace json_members_detail

template <typename Record, typename... Members>
void ReadMembers(const core::JsonReader& reader, Record& value, const std::tuple<Members...>& members) {
    std::apply([&](const auto&... member) { (reader.Read(member.name, value.*member.field), ...); }, members);
}

template <typename Record, typename... Members>
core::Json MembersToJson(const Record& value, const std::tuple<Members...>& members) {
    core::Json out = core::Json::object();
    std::apply(
        [&](const auto&... member) {
            ((out[member.name] = json_members_detail::MemberJson(value.*member.field)), ...);
        },
        members);
    return out;
}

} // namespace foundation
