#include "foundation/config/StoreSettings.h"

#include <tuple>

#include "foundation/config/JsonMembers.h"

namespace foundation {
namespace {

// Both section records start with the same two members.
template <typename Section>
constexpr auto kSectionMembers = JsonMembers(Member("sectionType", &Section::sectionType),
                                             Member("priceDirection", &Section::priceDirection));

constexpr auto kLiteMembers =
    std::tuple_cat(kSectionMembers<StoreSettings::StoreSectionDetailsLite>,
                   JsonMembers(Member("products", &StoreSettings::StoreSectionDetailsLite::products)));

constexpr auto kSettingsMembers = JsonMembers(Member("storeSectionsLite", &StoreSettings::storeSectionsLite),
                                              Member("storeSections", &StoreSettings::storeSections));

} // namespace

void ReadJson(const core::JsonReader& reader, StoreSettings::StoreSectionDetailsLite& value) {
    ReadMembers(reader, value, kLiteMembers);
}

core::Json ToJson(const StoreSettings::StoreSectionDetailsLite& value) {
    return MembersToJson(value, kLiteMembers);
}

void ReadJson(const core::JsonReader& reader, StoreSettings::StoreSectionDetails& value) {
    ReadMembers(reader, value, kSectionMembers<StoreSettings::StoreSectionDetails>);
}

core::Json ToJson(const StoreSettings::StoreSectionDetails& value) {
    return MembersToJson(value, kSectionMembers<StoreSettings::StoreSectionDetails>);
}

void ReadJson(const core::JsonReader& reader, StoreSettings& value) {
    ReadMembers(reader, value, kSettingsMembers);
}

core::Json ToJson(const StoreSettings& value) {
    return MembersToJson(value, kSettingsMembers);
}

} // namespace foundation
