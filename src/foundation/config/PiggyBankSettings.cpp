/*
 * Converts the piggy bank record to and from JSON through one constant member table, which both
 * directions share.
 */
#include "foundation/config/PiggyBankSettings.h"

#include "core/json/JsonMembers.h"

namespace foundation {
namespace {

// A field added to the record but not listed here is left out of the JSON in both directions,
// although the defaulted operator== would still compare it.
constexpr auto kPiggyBankSettingsMembers =
    core::JsonMembers(core::Member("unlockLevel", &PiggyBankSettings::unlockLevel),
                      core::Member("minGemAmountToPurchase", &PiggyBankSettings::minGemAmountToPurchase),
                      core::Member("maxGemToCap", &PiggyBankSettings::maxGemToCap),
                      core::Member("earnPercentageByScore", &PiggyBankSettings::earnPercentageByScore),
                      core::Member("isTopUpButtonActive", &PiggyBankSettings::isTopUpButtonActive),
                      core::Member("isFillBarButtonsActive", &PiggyBankSettings::isFillBarButtonsActive));

} // namespace

void ReadJson(const core::JsonReader& reader, PiggyBankSettings& value) {
    core::ReadMembers(reader, value, kPiggyBankSettingsMembers);
}

core::Json ToJson(const PiggyBankSettings& value) {
    return core::MembersToJson(value, kPiggyBankSettingsMembers);
}

} // namespace foundation
