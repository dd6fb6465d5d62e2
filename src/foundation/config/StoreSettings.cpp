/*
 * Maps the store settings and their two kinds of section to and from JSON. Each record has one
 * member table, and its ReadJson and ToJson hand that same table to the core helpers, so the keys
 * written are the keys read back.
 */
#include "foundation/config/StoreSettings.h"

#include <tuple>

#include "core/json/JsonMembers.h"

namespace foundation {
namespace {

// Both section records start with the same two members.
template <typename Section>
constexpr auto kSectionMembers = core::JsonMembers(core::Member("sectionType", &Section::sectionType),
                                                   core::Member("priceDirection", &Section::priceDirection));

// Joins the shared pair and the products entry into one table, in the order sectionType,
// priceDirection, products. An entry added to kSectionMembers reaches both section kinds, so both
// structs must then declare that member.
constexpr auto kLiteMembers = std::tuple_cat(
    kSectionMembers<StoreSettings::StoreSectionDetailsLite>,
    core::JsonMembers(core::Member("products", &StoreSettings::StoreSectionDetailsLite::products)));

constexpr auto kSettingsMembers =
    core::JsonMembers(core::Member("storeSectionsLite", &StoreSettings::storeSectionsLite),
                      core::Member("storeSections", &StoreSettings::storeSections));

} // namespace

void ReadJson(const core::JsonReader& reader, StoreSettings::StoreSectionDetailsLite& value) {
    core::ReadMembers(reader, value, kLiteMembers);
}

core::Json ToJson(const StoreSettings::StoreSectionDetailsLite& value) {
    return core::MembersToJson(value, kLiteMembers);
}

void ReadJson(const core::JsonReader& reader, StoreSettings::StoreSectionDetails& value) {
    core::ReadMembers(reader, value, kSectionMembers<StoreSettings::StoreSectionDetails>);
}

core::Json ToJson(const StoreSettings::StoreSectionDetails& value) {
    return core::MembersToJson(value, kSectionMembers<StoreSettings::StoreSectionDetails>);
}

void ReadJson(const core::JsonReader& reader, StoreSettings& value) {
    core::ReadMembers(reader, value, kSettingsMembers);
}

core::Json ToJson(const StoreSettings& value) {
    return core::MembersToJson(value, kSettingsMembers);
}

} // namespace foundation
