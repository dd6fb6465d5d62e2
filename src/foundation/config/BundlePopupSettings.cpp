/*
 * Converts the bundle popup records to and from JSON, with one member table per record serving
 * both directions so that the names read and the names written stay the same.
 */
#include "foundation/config/BundlePopupSettings.h"

#include "core/json/JsonMembers.h"

namespace foundation {
namespace {

constexpr auto kDetailsMembers =
    core::JsonMembers(core::Member("productName", &BundlePopupSettings::BundlePopupDetails::productName));
// The quoted names belong to the JSON format: changing one changes the text written and the name
// looked for in existing configuration.
constexpr auto kSettingsMembers =
    core::JsonMembers(core::Member("popupDetails", &BundlePopupSettings::popupDetails));

} // namespace

void ReadJson(const core::JsonReader& reader, BundlePopupSettings::BundlePopupDetails& value) {
    core::ReadMembers(reader, value, kDetailsMembers);
}

core::Json ToJson(const BundlePopupSettings::BundlePopupDetails& value) {
    return core::MembersToJson(value, kDetailsMembers);
}

void ReadJson(const core::JsonReader& reader, BundlePopupSettings& value) {
    core::ReadMembers(reader, value, kSettingsMembers);
}

core::Json ToJson(const BundlePopupSettings& value) {
    return core::MembersToJson(value, kSettingsMembers);
}

} // namespace foundation
