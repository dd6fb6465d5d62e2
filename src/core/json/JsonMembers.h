#pragma once
// A record's JSON members listed once: one table of (key, member pointer) both reads and writes the
// record, so a key cannot drift between the two directions.
//
//     constexpr auto kItemMembers = core::JsonMembers(core::Member("key", &Item::key),
//                                                     core::Member("value", &Item::value));
//     void ReadJson(const core::JsonReader& r, Item& v) { core::ReadMembers(r, v, kItemMembers); }
//     core::Json ToJson(const Item& v) { return core::MembersToJson(v, kItemMembers); }
//
// Reading follows JsonReader (defaults first, then every member present; lists replaced). Writing
// puts the members in table order, each through ToJsonValue (JsonWriter.h). A derived record lists
// its base's table first: std::tuple_cat(kBaseMembers, core::JsonMembers(...)).
#include <tuple>

#include "core/json/Json.h"
#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"

namespace core {

template <typename Record, typename Field> struct JsonMember {
    const char* key;
    Field Record::*field;
};

template <typename Record, typename Field>
constexpr JsonMember<Record, Field> Member(const char* key, Field Record::*field) {
    return {key, field};
}

template <typename... Members> constexpr std::tuple<Members...> JsonMembers(Members... members) {
    return {members...};
}

template <typename Record, typename... Members>
void ReadMembers(const JsonReader& reader, Record& value, const std::tuple<Members...>& members) {
    std::apply([&](const auto&... member) { (reader.Read(member.key, value.*member.field), ...); }, members);
}

// Adds the members to `out` (an object), replacing members of the same keys.
template <typename Record, typename... Members>
void WriteMembers(Json& out, const Record& value, const std::tuple<Members...>& members) {
    std::apply([&](const auto&... member) { ((out[member.key] = ToJsonValue(value.*member.field)), ...); },
               members);
}

template <typename Record, typename... Members>
Json MembersToJson(const Record& value, const std::tuple<Members...>& members) {
    Json out = Json::object();
    WriteMembers(out, value, members);
    return out;
}

} // namespace core
