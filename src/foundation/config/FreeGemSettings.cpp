#include "foundation/config/FreeGemSettings.h"

#include "foundation/config/JsonMembers.h"

namespace foundation {
namespace {

// Items and properties are both key/value pairs under the same member names.
template <typename Pair>
constexpr auto kPairMembers = JsonMembers(Member("key", &Pair::key), Member("value", &Pair::value));

constexpr auto kSettingsMembers =
    JsonMembers(Member("isOutlineActive", &FreeGemSettings::isOutlineActive),
                Member("items", &FreeGemSettings::items), Member("properties", &FreeGemSettings::properties));

} // namespace

void ReadJson(const core::JsonReader& reader, FreeGemSettings::Item& value) {
    ReadMembers(reader, value, kPairMembers<FreeGemSettings::Item>);
}

core::Json ToJson(const FreeGemSettings::Item& value) {
    return MembersToJson(value, kPairMembers<FreeGemSettings::Item>);
}

void ReadJson(const core::JsonReader& reader, FreeGemSettings::Property& value) {
    ReadMembers(reader, value, kPairMembers<FreeGemSettings::Property>);
}

core::Json ToJson(const FreeGemSettings::Property& value) {
    return MembersToJson(value, kPairMembers<FreeGemSettings::Property>);
}

void ReadJson(const core::JsonReader& reader, FreeGemSettings& value) {
    ReadMembers(reader, value, kSettingsMembers);
}

core::Json ToJson(const FreeGemSettings& value) {
    return MembersToJson(value, kSettingsMembers);
}

} // namespace foundation
