#include "foundation/config/BundlePopupSettings.h"

#include "foundation/config/JsonMembers.h"

namespace foundation {
namespace {

constexpr auto kDetailsMembers =
    JsonMembers(Member("productName", &BundlePopupSettings::BundlePopupDetails::productName));
constexpr auto kSettingsMembers = JsonMembers(Member("popupDetails", &BundlePopupSettings::popupDetails));

} // namespace

void ReadJson(const core::JsonReader& reader, BundlePopupSettings::BundlePopupDetails& value) {
    ReadMembers(reader, value, kDetailsMembers);
}

core::Json ToJson(const BundlePopupSettings::BundlePopupDetails& value) {
    return MembersToJson(value, kDetailsMembers);
}

void ReadJson(const core::JsonReader& reader, BundlePopupSettings& value) {
    ReadMembers(reader, value, kSettingsMembers);
}

core::Json ToJson(const BundlePopupSettings& value) {
    return MembersToJson(value, kSettingsMembers);
}

} // namespace foundation
