/*
 * Converts the free gem settings, their items and their properties to and from JSON. Items and
 * properties share one table template, and each type's reader and writer use the same table, so
 * the two directions agree on names.
 */
#include "foundation/config/FreeGemSettings.h"

#include "core/json/JsonMembers.h"

namespace foundation {
namespace {

// Items and properties are both key/value pairs under the same member names.
template <typename Pair>
constexpr auto kPairMembers = core::JsonMembers(core::Member("key", &Pair::key),
                                                core::Member("value", &Pair::value));

// A field missing from this table is neither read nor written, so a new setting has to be added
// here too.
constexpr auto kSettingsMembers = core::JsonMembers(
    core::Member("isOutlineActive", &FreeGemSettings::isOutlineActive),
    core::Member("items", &FreeGemSettings::items), core::Member("properties", &FreeGemSettings::properties));

} // namespace

void ReadJson(const core::JsonReader& reader, FreeGemSettings::Item& value) {
    // Naming the type makes the template build a table of pointers to that type's own key and
    // value; a type lacking either does not compile.
    core::ReadMembers(reader, value, kPairMembers<FreeGemSettings::Item>);
}

core::Json ToJson(const FreeGemSettings::Item& value) {
    return core::MembersToJson(value, kPairMembers<FreeGemSettings::Item>);
}

void ReadJson(const core::JsonReader& reader, FreeGemSettings::Property& value) {
    core::ReadMembers(reader, value, kPairMembers<FreeGemSettings::Property>);
}

core::Json ToJson(const FreeGemSettings::Property& value) {
    return core::MembersToJson(value, kPairMembers<FreeGemSettings::Property>);
}

void ReadJson(const core::JsonReader& reader, FreeGemSettings& value) {
    core::ReadMembers(reader, value, kSettingsMembers);
}

core::Json ToJson(const FreeGemSettings& value) {
    return core::MembersToJson(value, kSettingsMembers);
}

} // namespace foundation
